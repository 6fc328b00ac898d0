#pragma once
// The process-wide advert component: interstitials from the Kestrel network
// between screens, under the remote switch `isInterstitialShow`; rewarded
// videos from Osprey first, then Kestrel, with their outcome sent to the
// room ("FinishWatchingVideo", "FinishWatchingVideoError") on the main
// camera's object.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/KestrelAdRequest.h"
#include "platform/services/OspreyShowOptions.h"

class KestrelInterstitialAd;
class KestrelRewardBasedVideoAd;

class AdsManager : public Behaviour {
 public:
  static inline Ref<AdsManager> instance;
  // The live component; searches the running scene when the static is empty.
  static AdsManager* Instance();

  // Identifiers: these placeholders have the networks' forms; the real ones
  // are settings ("advertIdentifiers" in settings.json, same keys).
  std::string kestrelAppID = "kestrel-app-pub-0000000000000000~0000000000";
  std::string interstitalKestrelId = "kestrel-app-pub-0000000000000000/0000000001";
  std::string videoKestrelId = "kestrel-app-pub-0000000000000000/0000000002";
  std::shared_ptr<KestrelInterstitialAd> interstitialKestrel;
  KestrelRewardBasedVideoAd* rewardBasedKestrelVideo = nullptr;
  KestrelAdRequest requestKestrelInterstitial;
  KestrelAdRequest KestrelVideoRequest;
  std::string ospreyAdsGameId;
  std::string ospreyAdsVideoPlacementId = "rewardedVideo";
  bool isInterstitialShow = false;

  void Awake() override;

  void ShowInterstitial();
  void ShowKestrel();
  void IsVideoRewardAvailable();
  void ShowVideoReward(int ID);

  // Kestrel interstitial events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // Kestrel rewarded-video events.
  void HandleRewardBasedVideoLoadedKestrel();
  void HandleRewardBasedVideoFailedToLoadKestrel(const std::string& message);
  void HandleRewardBasedVideoOpenedKestrel();
  void HandleRewardBasedVideoStartedKestrel();
  void HandleRewardBasedVideoRewardedKestrel(const std::string& type, double amount);
  void HandleRewardBasedVideoClosedKestrel();
  void HandleRewardBasedVideoLeftApplicationKestrel();
  // Osprey show result.
  void HandleShowResultOsprey(OspreyShowResult result);

 private:
  void TakeIdentifierSettings();
  void InitializeAds();
  void RequestRewardedVideo();
  void RequestInterstitial();
  bool isVideoAvaiable() const;
  void OspreyAdsShowVideo();
  void KestrelShowVideo();
  static void SendToRoom(const std::string& message);
};
