#pragma once
// The Kestrel SDK's one rewarded-video object for the whole process: load a
// video for a unit, show it once it is loaded. A video watched to its end
// sends rewarded and then closed; a skipped one only closed; one that fails
// to show closes at once. Events arrive on the main loop on a later frame.
#include <memory>
#include <string>

#include "platform/services/KestrelAdRequest.h"
#include "platform/services/KestrelLoadableAd.h"
#include "platform/services/MulticastCallback.h"

class KestrelRewardBasedVideoAd : public KestrelLoadableAd,
                                  public std::enable_shared_from_this<KestrelRewardBasedVideoAd> {
 public:
  static KestrelRewardBasedVideoAd& Instance();

  MulticastCallback<> OnAdOpening;
  MulticastCallback<> OnAdStarted;
  MulticastCallback<const std::string&, double> OnAdRewarded;  // reward type, amount
  MulticastCallback<> OnAdClosed;
  MulticastCallback<> OnAdLeavingApplication;

  void LoadAd(const KestrelAdRequest& request, const std::string& unitId);
  void Show();

  // A new program gets a new SDK object, with no handlers.
  static void Reset();

 private:
  void Ended(bool rewarded);

  static inline std::shared_ptr<KestrelRewardBasedVideoAd> instance_;
};
