/*
 * Loads adverts from two networks ahead of need and shows whatever is ready when asked. Awake
 * settles the identifiers, starts both SDKs and requests the first Kestrel video and interstitial;
 * after that, SDK callbacks and show calls drive everything. A show call never waits for a load:
 * it uses an advert that is ready or gives up for now. When a Kestrel advert closes, its handler
 * requests the next one. A completed video is reported as a message to the main camera's object,
 * whichever network played it.
 */
#include "game/services/AdsManager.h"


#include "game/state/GameData.h"
#include "platform/content/GameSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/render/list/Camera.h"
#include "platform/services/KestrelAds.h"
#include "platform/services/KestrelInterstitialAd.h"
#include "platform/services/KestrelRewardBasedVideoAd.h"
#include "platform/services/OspreyAds.h"

TIDY_REGISTER_COMPONENT(AdsManager, t) {
  t.Field("kestrelAppID", &AdsManager::kestrelAppID);
  t.Field("interstitalKestrelId", &AdsManager::interstitalKestrelId);
  t.Field("videoKestrelId", &AdsManager::videoKestrelId);
  t.Field("ospreyAdsGameId", &AdsManager::ospreyAdsGameId);
  t.Field("ospreyAdsVideoPlacementId", &AdsManager::ospreyAdsVideoPlacementId);
  t.Field("isInterstitialShow", &AdsManager::isInterstitialShow);
  t.Operation("ShowInterstitial", &AdsManager::ShowInterstitial);
  t.Operation("ShowKestrel", &AdsManager::ShowKestrel);
  t.Operation("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable);
  t.Operation("ShowVideoReward", &AdsManager::ShowVideoReward);
}

namespace {
const StaticsRegistrar kAdsManagerStatics([] { Statics::Register("AdsManager.instance", AdsManager::instance); });

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Shortest text that reads back as the same number ("1", "2.5").
std::string DecimalText(double value) { return NumberText::Shortest(value); }
}  // namespace

AdsManager* AdsManager::Instance() {
  // Awake fills the static, so the search serves a call that arrives earlier. With no such
  // component in the scene the result is null, which BeaconRemoteConfig::SetConfigData checks for.
  if (!instance) instance = SceneObject::FindObjectOfType<AdsManager>();
  return instance.get();
}

// The identifiers must be settled before InitializeAds, which passes them straight to the SDKs. If
// a second component wakes, it takes over the static from the first.
void AdsManager::Awake() {
  object().DontDestroyOnLoad();
  instance = this;
  object().setName("AdsManager");
  TakeIdentifierSettings();
  InitializeAds();
}

// A settings key that is present wins over the value in the scene content.
void AdsManager::TakeIdentifierSettings() {
  const nlohmann::json& ids = GameSettings::Get("advertIdentifiers");
  // Without an object under this key, all five identifiers keep their present values.
  if (!ids.is_object()) return;
  // Each identifier is taken on its own: a key that is absent or holds something other than a
  // string leaves just that field as it was. An empty string does count as present and replaces
  // the field.
  auto take = [&](const char* key, std::string& field) {
    if (ids.contains(key) && ids[key].is_string()) field = ids[key].get<std::string>();
  };
  take("kestrelAppID", kestrelAppID);
  take("interstitalKestrelId", interstitalKestrelId);
  take("videoKestrelId", videoKestrelId);
  take("ospreyAdsGameId", ospreyAdsGameId);
  take("ospreyAdsVideoPlacementId", ospreyAdsVideoPlacementId);
}

void AdsManager::InitializeAds() {
  KestrelAds::Initialize(kestrelAppID);
  // RequestRewardedVideo dereferences this pointer without a check, so it has to be set first.
  rewardBasedKestrelVideo = &KestrelRewardBasedVideoAd::Instance();
  RequestRewardedVideo();
  OspreyAds::Initialize(ospreyAdsGameId, false);
  RequestInterstitial();
}

// The SDK keeps its handlers for the whole process; they reach this component
// only while it lives.
void AdsManager::RequestRewardedVideo() {
  Ref<AdsManager> self = this;
  KestrelRewardBasedVideoAd& video = *rewardBasedKestrelVideo;
  video.OnAdLoaded += [self] { if (self) self->HandleRewardBasedVideoLoadedKestrel(); };
  video.OnAdFailedToLoad += [self](const std::string& m) { if (self) self->HandleRewardBasedVideoFailedToLoadKestrel(m); };
  video.OnAdOpening += [self] { if (self) self->HandleRewardBasedVideoOpenedKestrel(); };
  video.OnAdStarted += [self] { if (self) self->HandleRewardBasedVideoStartedKestrel(); };
  video.OnAdRewarded += [self](const std::string& type, double amount) {
    if (self) self->HandleRewardBasedVideoRewardedKestrel(type, amount);
  };
  video.OnAdClosed += [self] { if (self) self->HandleRewardBasedVideoClosedKestrel(); };
  video.OnAdLeavingApplication += [self] { if (self) self->HandleRewardBasedVideoLeftApplicationKestrel(); };
  // The handlers are attached before the load is requested, so even an early result finds them in
  // place.
  KestrelVideoRequest = KestrelAdRequest::BuildDefault();
  video.LoadAd(KestrelVideoRequest, videoKestrelId);
}

// Creates the first interstitial, the one that carries this component's handlers. The request is
// kept in a field because ShowKestrel and HandleOnAdClosed load with it again.
void AdsManager::RequestInterstitial() {
  interstitialKestrel = KestrelInterstitialAd::Create(interstitalKestrelId);
  Ref<AdsManager> self = this;
  KestrelInterstitialAd& ad = *interstitialKestrel;
  ad.OnAdLoaded += [self] { if (self) self->HandleOnAdLoaded(); };
  ad.OnAdFailedToLoad += [self](const std::string& m) { if (self) self->HandleOnAdFailedToLoad(m); };
  ad.OnAdOpening += [self] { if (self) self->HandleOnAdOpened(); };
  ad.OnAdClosed += [self] { if (self) self->HandleOnAdClosed(); };
  ad.OnAdLeavingApplication += [self] { if (self) self->HandleOnAdLeavingApplication(); };
  requestKestrelInterstitial = KestrelAdRequest::BuildDefault();
  ad.LoadAd(requestKestrelInterstitial);
}

void AdsManager::ShowInterstitial() { ShowKestrel(); }

// Shows the interstitial if it is loaded; otherwise the call only starts a load, and a later call
// can show the result. The switch is false by default and is set by BeaconRemoteConfig once remote
// values arrive, so until then calls end at the first check unless the scene content turns it on.
void AdsManager::ShowKestrel() {
  Log::Info(std::string("isInterstitialShow::: ") + TrueFalse(isInterstitialShow));
  if (!isInterstitialShow) {
    Log::Info("Interstitials are switched off");
    return;
  }
  if (!interstitialKestrel) return;
  if (interstitialKestrel->IsLoaded())
    interstitialKestrel->Show();
  else
    interstitialKestrel->LoadAd(requestKestrelInterstitial);
}

// True when either network can play now. Osprey is asked first, the same order in which
// ShowVideoReward picks a network.
bool AdsManager::isVideoAvaiable() const {
  if (OspreyAds::IsReady(ospreyAdsVideoPlacementId)) return true;
  return rewardBasedKestrelVideo && rewardBasedKestrelVideo->IsLoaded();
}

// Returns nothing: the answer goes into GameData::bWatchVideoReady. If bWatchVideoStart is set,
// the call also acts on the answer. For example, with the flag set and only a Kestrel video
// loaded, it stores true and plays that video; with neither loaded, it stores false and sends the
// error message to the room.
void AdsManager::IsVideoRewardAvailable() {
  const bool available = isVideoAvaiable();
  GameData::bWatchVideoReady = available;
  if (!GameData::bWatchVideoStart) return;
  if (available)
    ShowVideoReward(0);
  else
    SendToRoom("FinishWatchingVideoError");
}

// Asks the networks again rather than relying on an earlier answer, since it can also be called
// directly. The argument plays no part in the choice. When neither network is ready the call does
// nothing, and no message is sent.
void AdsManager::ShowVideoReward(int /*ID*/) {
  if (OspreyAds::IsReady(ospreyAdsVideoPlacementId))
    OspreyAdsShowVideo();
  else if (rewardBasedKestrelVideo && rewardBasedKestrelVideo->IsLoaded())
    KestrelShowVideo();
}

void AdsManager::OspreyAdsShowVideo() {
  Ref<AdsManager> self = this;
  OspreyShowOptions options;
  // The result arrives after this method has returned, so the callback holds a Ref and tests it
  // before use.
  options.resultCallback = [self](OspreyShowResult result) {
    if (self) self->HandleShowResultOsprey(result);
  };
  OspreyAds::Show(ospreyAdsVideoPlacementId, std::move(options));
}

// Dereferences without a check; ShowVideoReward, its caller, has already tested the pointer and
// that the video is loaded.
void AdsManager::KestrelShowVideo() { rewardBasedKestrelVideo->Show(); }

// No main camera: the message is dropped.
void AdsManager::SendToRoom(const std::string& message) {
  if (Camera* camera = Camera::main()) camera->object().SendMessage(message, Variant(true), false);
}

void AdsManager::HandleOnAdLoaded() { Log::Info("HandleAdLoaded event received"); }

// Only logs. The next attempt to load the interstitial comes from ShowKestrel, which finds it not
// loaded.
void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
  Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }

// The replacement carries no handlers, so its closes go unseen and only
// ShowKestrel reloads it.
void AdsManager::HandleOnAdClosed() {
  Log::Info("HandleAdClosed event received");
  interstitialKestrel = KestrelInterstitialAd::Create(interstitalKestrelId);
  interstitialKestrel->LoadAd(requestKestrelInterstitial);
}

void AdsManager::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeftApplication event received"); }

void AdsManager::HandleRewardBasedVideoLoadedKestrel() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdsManager::HandleRewardBasedVideoFailedToLoadKestrel(const std::string& message) {
  Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpenedKestrel() { Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStartedKestrel() { Log::Info("HandleRewardBasedVideoStarted event received"); }

// The room is told here, at the reward event, and not when the video closes; a video closed
// without a reward therefore sends nothing. The log line puts the amount before the type: 2.5 and
// "coins" give "2.5 coins".
void AdsManager::HandleRewardBasedVideoRewardedKestrel(const std::string& type, double amount) {
  SendToRoom("FinishWatchingVideo");
  Log::Info("HandleRewardBasedVideoRewarded event received for " + DecimalText(amount) + " " + type);
}

// Requests the next video. The handlers are not attached again, because those added by
// RequestRewardedVideo stay for the whole process and a second set would run each of them twice
// per event.
void AdsManager::HandleRewardBasedVideoClosedKestrel() {
  Log::Info("HandleRewardBasedVideoClosed event received");
  rewardBasedKestrelVideo = &KestrelRewardBasedVideoAd::Instance();
  KestrelVideoRequest = KestrelAdRequest::BuildDefault();
  rewardBasedKestrelVideo->LoadAd(KestrelVideoRequest, videoKestrelId);
}

void AdsManager::HandleRewardBasedVideoLeftApplicationKestrel() {
  Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

// Only Finished reaches the room. Skipped and Failed are logged and send no message, so code
// waiting for an outcome hears nothing from them.
void AdsManager::HandleShowResultOsprey(OspreyShowResult result) {
  switch (result) {
    case OspreyShowResult::Finished:
      SendToRoom("FinishWatchingVideo");
      Log::Info("Video completed - Offer a reward to the player");
      OspreyAds::Initialize(ospreyAdsGameId, false);
      break;
    case OspreyShowResult::Skipped:
      Log::Warning("Video was skipped - Do NOT reward the player");
      break;
    case OspreyShowResult::Failed:
      Log::Error("Video failed to show");
      break;
  }
}
