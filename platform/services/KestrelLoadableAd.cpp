#include "platform/services/KestrelLoadableAd.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/services/KestrelAds.h"

// Events are posted with the advert held, so a handler may drop the last
// reference to it (replace it) while it is being delivered.
void KestrelLoadableAd::StartLoad(const std::shared_ptr<KestrelLoadableAd>& self, const std::string& unitId) {
  if (std::string refusal = KestrelAds::LoadRefusal(unitId); !refusal.empty()) {
    MainThreadQueue::Post([self, refusal] { self->OnAdFailedToLoad.Invoke(refusal); });
    return;
  }
  loading_ = true;
  DemoAdNetwork::RequestKestrelFill([weak = std::weak_ptr<KestrelLoadableAd>(self)](bool filled) {
    if (auto ad = weak.lock()) ad->Settle(filled);
  });
}

void KestrelLoadableAd::Settle(bool filled) {
  loading_ = false;
  loaded_ = filled;
  if (filled) OnAdLoaded.Invoke();
  else OnAdFailedToLoad.Invoke("No fill");
}
