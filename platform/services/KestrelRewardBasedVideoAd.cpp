/*
 * Turns a loaded video into a card on the demo network, and the card's end back into SDK events.
 * Posted events hold the object, while the card's callbacks hold it weakly, so a card that
 * outlives it after Reset reports nothing.
 */
#include "platform/services/KestrelRewardBasedVideoAd.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Statics.h"
#include "platform/services/DemoAdNetwork.h"

namespace {
const StaticsRegistrar kKestrelVideoStatics([] {
  Statics::RegisterReset("KestrelRewardBasedVideoAd", KestrelRewardBasedVideoAd::Reset);
});
}  // namespace

KestrelRewardBasedVideoAd& KestrelRewardBasedVideoAd::Instance() {
  if (!instance_) instance_ = std::make_shared<KestrelRewardBasedVideoAd>();
  return *instance_;
}

void KestrelRewardBasedVideoAd::Reset() { instance_.reset(); }

void KestrelRewardBasedVideoAd::LoadAd(const KestrelAdRequest&, const std::string& unitId) {
  // A video already waiting also blocks a load, even one for another unit, until Show spends it.
  if (loading_ || loaded_) return;
  StartLoad(shared_from_this(), unitId);
}

void KestrelRewardBasedVideoAd::Show() {
  if (!loaded_ || DemoAdNetwork::card()) return;
  // Spent before the card is tried, so a video that fails to show must be loaded again.
  loaded_ = false;
  auto self = shared_from_this();
  if (DemoAdNetwork::outcome() != DemoAdNetwork::Outcome::Fail) {
    DemoAdvertCard::Callbacks callbacks;
    callbacks.ended = [weak = weak_from_this()](DemoAdvertCard::End end) {
      if (auto video = weak.lock()) video->Ended(end == DemoAdvertCard::End::Finished);
    };
    callbacks.leftApplication = [weak = weak_from_this()] {
      if (auto video = weak.lock()) MainThreadQueue::Post([video] { video->OnAdLeavingApplication.Invoke(); });
    };
    if (DemoAdNetwork::OpenVideo("Kestrel", std::move(callbacks))) {
      MainThreadQueue::Post([self] {
        self->OnAdOpening.Invoke();
        self->OnAdStarted.Invoke();
      });
      return;
    }
  }
  // Outcome Fail, or no card: closed arrives without opening or started.
  MainThreadQueue::Post([self] { self->OnAdClosed.Invoke(); });
}

void KestrelRewardBasedVideoAd::Ended(bool rewarded) {
  MainThreadQueue::Post([self = shared_from_this(), rewarded] {
    // Type and amount are read when this job runs, not when the video ends.
    if (rewarded) self->OnAdRewarded.Invoke(DemoAdNetwork::rewardType, DemoAdNetwork::rewardAmount);
    self->OnAdClosed.Invoke();
  });
}
