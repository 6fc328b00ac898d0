#pragma once
// A Kestrel interstitial for one advert unit: load it, then show it once;
// a shown interstitial reports not loaded until it is loaded again. Its
// events arrive on the main loop on a later frame. A load while one is under
// way is ignored.
#include <memory>
#include <string>

#include "platform/services/KestrelAdRequest.h"
#include "platform/services/KestrelLoadableAd.h"
#include "platform/services/MulticastCallback.h"

class KestrelInterstitialAd : public KestrelLoadableAd, public std::enable_shared_from_this<KestrelInterstitialAd> {
 public:
  static std::shared_ptr<KestrelInterstitialAd> Create(std::string unitId);

  MulticastCallback<> OnAdOpening;
  MulticastCallback<> OnAdClosed;
  MulticastCallback<> OnAdLeavingApplication;

  void LoadAd(const KestrelAdRequest& request);
  void Show();

  explicit KestrelInterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  std::string unitId_;
};
