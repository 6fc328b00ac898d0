#include "platform/services/KestrelInterstitialAd.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/DemoAdNetwork.h"

std::shared_ptr<KestrelInterstitialAd> KestrelInterstitialAd::Create(std::string unitId) {
  return std::make_shared<KestrelInterstitialAd>(std::move(unitId));
}

// Events are posted with the advert held, so a handler may drop the last
// reference to it (replace it) while it is being delivered.
void KestrelInterstitialAd::LoadAd(const KestrelAdRequest&) {
  if (loading_) return;
  StartLoad(shared_from_this(), unitId_);
}

void KestrelInterstitialAd::Show() {
  if (!loaded_ || DemoAdNetwork::card()) return;
  DemoAdvertCard::Callbacks callbacks;
  callbacks.ended = [weak = weak_from_this()](DemoAdvertCard::End) {
    if (auto self = weak.lock()) MainThreadQueue::Post([self] { self->OnAdClosed.Invoke(); });
  };
  callbacks.leftApplication = [weak = weak_from_this()] {
    if (auto self = weak.lock()) MainThreadQueue::Post([self] { self->OnAdLeavingApplication.Invoke(); });
  };
  if (!DemoAdNetwork::OpenInterstitial("Kestrel", std::move(callbacks))) return;
  // Cleared only once the card has opened, so an opening that is refused leaves the advert loaded
  // for another Show.
  loaded_ = false;
  MainThreadQueue::Post([self = shared_from_this()] { self->OnAdOpening.Invoke(); });
}
