/*
 * Starts the analytics service and forwards game events to it once it is ready. Start begins an
 * asynchronous dependency check; its completion sets IsInitialized and then invokes
 * OnBeaconInitialized, which BeaconRemoteConfig uses to begin its own work. Every logging method
 * tests IsInitialized at the moment of the call, and nothing is queued for later. The level events
 * put the arena into the parameter name and the level into its value, through the small text
 * helpers below.
 */
#include "game/services/BeaconManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/services/BeaconAnalytics.h"
#include "platform/services/BeaconApp.h"

// The operations with more than one argument are reached from code only.
TIDY_REGISTER_COMPONENT(BeaconManager, t) {
  t.Operation("Initialize", &BeaconManager::Initialize);
  t.Operation("BeaconLogEvent", &BeaconManager::BeaconLogEvent);
  t.Operation("BeaconLogEvent_Tutorial_Start", &BeaconManager::BeaconLogEvent_Tutorial_Start);
  t.Operation("BeaconLogEvent_Tutorial_Complete", &BeaconManager::BeaconLogEvent_Tutorial_Complete);
  t.Operation("BeaconLogEvent_Rewarded_Video_Play", &BeaconManager::BeaconLogEvent_Rewarded_Video_Play);
}

namespace {
const StaticsRegistrar kBeaconManagerStatics([] {
  Statics::Register("BeaconManager.Ins", BeaconManager::Ins);
  // The callback list is reset by emptying it, so handlers added before a reset are not invoked
  // after it.
  Statics::RegisterReset("BeaconManager.OnBeaconInitialized", [] { BeaconManager::OnBeaconInitialized.Clear(); });
});

// Builds a parameter name: arena 2 with "level_id" gives "arena_2_level_id".
std::string Arena(int arenaId, const std::string& rest) { return "arena_" + std::to_string(arenaId) + "_" + rest; }
std::string LevelValue(int levelId) { return "level_" + std::to_string(levelId); }
std::string ArenaLevel(int arenaId, int levelId) {
  return "arenaId: " + std::to_string(arenaId) + ",   levelId: " + std::to_string(levelId);
}
// Shared by the earn and spend events, which differ only in the event name. The amount is widened
// to 64 bits before it is passed on.
void LogCurrencyEvent(const char* event, const std::string& type, int value) {
  BeaconAnalytics::LogEvent(event, {{BeaconAnalytics::ParameterVirtualCurrencyName, type},
                                    {BeaconAnalytics::ParameterValue, std::int64_t{value}}});
}
}  // namespace

// Only the static and the object's lifetime are set up here. The check waits for Start, while
// BeaconRemoteConfig subscribes to the announcement in its Awake.
void BeaconManager::Awake() {
  Ins = this;
  object().DontDestroyOnLoad();
}

void BeaconManager::Start() { Initialize(); }

void BeaconManager::Initialize() {
  Log::Info("Beacon Initialize");
  Ref<BeaconManager> self = this;
  BeaconApp::CheckAndFixDependenciesAsync().ContinueWith([self](const ServiceTask<BeaconDependencyStatus>& check) {
    const BeaconDependencyStatus status = check.Result();
    // Any status but Available ends the start-up here: IsInitialized stays false, the announcement
    // is not made, and later events are dropped.
    if (status != BeaconDependencyStatus::Available) {
      Log::Error(std::string("Could not resolve all Beacon dependencies: ") + BeaconApp::StatusName(status));
      return;
    }
    BeaconApp::DefaultInstance();
    BeaconAnalytics::SetAnalyticsCollectionEnabled(true);
    Log::Info("*********** Beacon Initialized **********");
    // The flag is set before the announcement, so a handler that logs an event already gets it
    // through. If the component is gone, only the flag is skipped; collection is on and the
    // announcement still goes out.
    if (self) self->IsInitialized = true;
    OnBeaconInitialized.Invoke();
  });
}

// Writes no log line of its own, so an event dropped before readiness leaves no trace here.
void BeaconManager::BeaconLogEvent(const std::string& _eventName) {
  if (IsInitialized) BeaconAnalytics::LogEvent(_eventName);
}

void BeaconManager::BeaconLogEvent_Tutorial_Start() {
  // Logged ahead of the readiness test, so the line appears even when the event is dropped. The
  // other tutorial, level, upgrade and video events follow the same order.
  Log::Error("tutorial_start");
  if (IsInitialized) BeaconAnalytics::LogEvent(BeaconAnalytics::EventTutorialBegin);
}

void BeaconManager::BeaconLogEvent_Tutorial_Complete() {
  Log::Error("tutorial_complete");
  if (IsInitialized) BeaconAnalytics::LogEvent(BeaconAnalytics::EventTutorialComplete);
}

void BeaconManager::BeaconLogEvent_Level_Start(int _arenaId, int _levelId) {
  Log::Error("level_start:     " + ArenaLevel(_arenaId, _levelId));
  if (IsInitialized) BeaconAnalytics::LogEvent("level_start", {{Arena(_arenaId, "level_id"), LevelValue(_levelId)}});
}

// Sends two parameters with the same value, the second carrying the stars in its name. Arena 2,
// level 7 and 3 stars give "arena_2_level_id" and "arena_2_3stars_level_id", both "level_7".
void BeaconManager::BeaconLogEvent_Level_End(int _arenaId, int _levelId, int _starsCollected) {
  Log::Error("level_end:     " + ArenaLevel(_arenaId, _levelId) + ",   stars: " + std::to_string(_starsCollected));
  if (!IsInitialized) return;
  BeaconAnalytics::LogEvent("level_end",
                            {{Arena(_arenaId, "level_id"), LevelValue(_levelId)},
                             {Arena(_arenaId, std::to_string(_starsCollected) + "stars_level_id"), LevelValue(_levelId)}});
}

// Uses the same event name as the overload with stars; only the parameter name tells them apart,
// here "arena_2_continued_level_id" for arena 2.
void BeaconManager::BeaconLogEvent_Level_End(int _arenaId, int _levelId) {
  Log::Error("level_end:     " + ArenaLevel(_arenaId, _levelId));
  if (IsInitialized)
    BeaconAnalytics::LogEvent("level_end", {{Arena(_arenaId, "continued_level_id"), LevelValue(_levelId)}});
}

void BeaconManager::BeaconLogEvent_Upgrade_Level(int _arenaId, int _levelId) {
  Log::Error("upgrade_at_level:     " + ArenaLevel(_arenaId, _levelId));
  if (IsInitialized)
    BeaconAnalytics::LogEvent("upgrade_at_level", {{Arena(_arenaId, "level_id"), LevelValue(_levelId)}});
}

void BeaconManager::BeaconLogEvent_Rewarded_Video_Play(const std::string& _location) {
  Log::Error("rewarded_video_play:     location: " + _location + ",   ");
  if (IsInitialized) BeaconAnalytics::LogEvent("rewarded_video_play", {{"location", _location}});
}

// Like the spend event below, it is dropped before readiness without a log line.
void BeaconManager::BeaconLogEvent_EventEarnVirtualCurrency(const std::string& _type, int _value) {
  if (IsInitialized) LogCurrencyEvent(BeaconAnalytics::EventEarnVirtualCurrency, _type, _value);
}

void BeaconManager::BeaconLogEvent_EventSpendVirtualCurrency(const std::string& _type, int _value) {
  if (IsInitialized) LogCurrencyEvent(BeaconAnalytics::EventSpendVirtualCurrency, _type, _value);
}
