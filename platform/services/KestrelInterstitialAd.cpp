/*
 * Takes one interstitial from load to close. LoadAd asks the demo network for a fill, Settle
 * records the answer, and Show opens the card and turns its callbacks into queued events. loading_
 * keeps a second request from starting, and loaded_ is what Show needs to go ahead.
 */
#include "platform/services/KestrelInterstitialAd.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/services/KestrelAds.h"

std::shared_ptr<KestrelInterstitialAd> KestrelInterstitialAd::Create(std::string unitId) {
  return std::make_shared<KestrelInterstitialAd>(std::move(unitId));
}

// Events are posted with the advert held, so a handler may drop the last
// reference to it (replace it) while it is being delivered.
void KestrelInterstitialAd::LoadAd(const KestrelAdRequest&) {
  if (loading_) return;
  if (std::string refusal = KestrelAds::LoadRefusal(unitId_); !refusal.empty()) {
    MainThreadQueue::Post([self = shared_from_this(), refusal] { self->OnAdFailedToLoad.Invoke(refusal); });
    return;
  }
  loading_ = true;
  // The request holds the advert weakly, so waiting for an answer does not keep a dropped advert
  // alive; the answer is then ignored.
  DemoAdNetwork::RequestKestrelFill([weak = weak_from_this()](bool filled) {
    if (auto self = weak.lock()) self->Settle(filled);
  });
}

void KestrelInterstitialAd::Settle(bool filled) {
  loading_ = false;
  loaded_ = filled;
  if (filled) OnAdLoaded.Invoke();
  else OnAdFailedToLoad.Invoke("No fill");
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
