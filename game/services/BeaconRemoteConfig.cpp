/*
 * Brings the remote interstitial switch into AdsManager, in a chain that starts when BeaconManager
 * announces readiness. The announcement leads to SetDefaultData, which starts a fetch; the fetch's
 * completion activates new values and posts to the main thread; there the SetConfigData routine
 * copies the switch. Each asynchronous step holds a Ref and stops quietly if the component has
 * gone.
 */
#include "game/services/BeaconRemoteConfig.h"

#include "game/services/AdsManager.h"
#include "game/services/BeaconManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/services/RemoteConfig.h"

TIDY_REGISTER_COMPONENT(BeaconRemoteConfig, t) {
  t.Operation("SetDefaultData", &BeaconRemoteConfig::SetDefaultData);
  // FetchDataComplete starts the routine by this name, so the two strings must stay the same.
  t.Routine("SetConfigData", &BeaconRemoteConfig::SetConfigData);
}

namespace {
const StaticsRegistrar kBeaconRemoteConfigStatics([] { Statics::Register("BeaconRemoteConfig.Ins", BeaconRemoteConfig::Ins); });

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void BeaconRemoteConfig::Awake() {
  Ins = this;
  object().DontDestroyOnLoad();
  Ref<BeaconRemoteConfig> self = this;
  // The callback list is static and can outlive this component, hence the test of the Ref before
  // the call.
  BeaconManager::OnBeaconInitialized += [self] {
    if (self) self->SetDefaultData();
  };
}

// Runs where the analytics check completes: it only logs and calls the service.
void BeaconRemoteConfig::SetDefaultData() {
  Log::Info("--SetDefaultData--");
  RemoteConfig::SetDefaults({});
  // Runs before the fetch is started, so the log shows the keys the service already holds.
  DisplayAllKeys();
  FetchDataAsync();
}

void BeaconRemoteConfig::DisplayAllKeys() {
  Log::Info("--DisplayAllKeys--");
  for (const std::string& key : RemoteConfig::Keys()) Log::Info("key: " + key);
}

void BeaconRemoteConfig::FetchDataAsync() {
  Log::Info("--FetchDataAsync--");
  RemoteConfig::FetchAsync(0);
  Ref<BeaconRemoteConfig> self = this;
  RemoteConfig::FetchAsync().ContinueWith([self](const ServiceTask<>& fetch) {
    if (self) self->FetchDataComplete(fetch);
  });
}

// The task's state is used only for the first log line; what happens next depends on the status
// the service reports about its last fetch.
void BeaconRemoteConfig::FetchDataComplete(const ServiceTask<>& fetch) {
  Log::Info("--FetchDataComplete--");
  if (fetch.IsCanceled())
    Log::Info("Fetch canceled.");
  else if (fetch.IsFaulted())
    Log::Info("Fetch encountered an error.");
  else if (fetch.IsCompleted())
    Log::Info("Fetch completed successfully!");

  const RemoteConfigInfo info = RemoteConfig::Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      // Activation comes before SetConfigData is posted, so the routine reads its value after the
      // new data is in force.
      RemoteConfig::ActivateFetched();
      Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToIso() + ").");
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
        Log::Info("Fetch throttled until " + info.throttledEndTime.ToIso());
      else if (info.lastFetchFailureReason == FetchFailureReason::Error)
        Log::Info("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending:
      Log::Info("Latest Fetch call still pending.");
      break;
  }
  Ref<BeaconRemoteConfig> self = this;
  // Posted after every outcome, not just success: following a failed fetch the routine still runs
  // and reads whatever the service holds. The post moves the work to the main thread, where the
  // routine is started.
  MainThreadQueue::Post([self] {
    if (self) self->StartRoutine("SetConfigData");
  });
}

RemoteConfigValue BeaconRemoteConfig::GetValue(const std::string& _key) const { return RemoteConfig::GetValue(_key); }

TimedRoutine BeaconRemoteConfig::SetConfigData() {
  Log::Info("--SetConfigData--");
  co_await WaitForEndOfFrame{};
  // Looked up after the wait, so no raw pointer is held while the routine is suspended.
  AdsManager* ads = AdsManager::Instance();
  if (!ads) co_return;
  Log::Info(std::string("****** isInterstitialShow before ******") + TrueFalse(ads->isInterstitialShow));
  const std::optional<bool> show = GetValue("is_interstitial_show").BooleanValue();
  // An empty result differs from false: false switches interstitials off, while an empty one
  // leaves the switch as it was.
  if (!show) co_return;
  ads->isInterstitialShow = *show;
  Log::Info(std::string("****** isInterstitialShow after ******") + TrueFalse(ads->isInterstitialShow));
  Log::Info("****** Remote Data Set ******");
}
