#include "game/state/GameData.h"

#include <algorithm>

#include "game/interaction/Tutorial.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"

namespace {
const StaticsRegistrar kGameDataStatics([] {
  Statics::Register("GameData.CurrentLevel", GameData::CurrentLevel);
  Statics::Register("GameData.LastLevel", GameData::LastLevel);
  Statics::Register("GameData.TimeLeft", GameData::TimeLeft);
  Statics::Register("GameData.bOutOfTime", GameData::bOutOfTime);
  Statics::Register("GameData.VideoBonusTime", GameData::VideoBonusTime);
  Statics::Register("GameData.CompletedTasks", GameData::CompletedTasks);
  Statics::Register("GameData.TotalTasks", GameData::TotalTasks);
  Statics::Register("GameData.HintsLeft", GameData::HintsLeft);
  Statics::Register("GameData.VideoHints", GameData::VideoHints);
  Statics::Register("GameData.bWatchVideoReady", GameData::bWatchVideoReady);
  Statics::Register("GameData.bWatchVideoStart", GameData::bWatchVideoStart);
  Statics::Register("GameData.AnimationInactiveTime", GameData::AnimationInactiveTime);
  Statics::Register("GameData.TestTutorial", GameData::TestTutorial);
  Statics::Register("GameData.TutorialShown", GameData::TutorialShown);
  Statics::RegisterOperation("GameData.Init", GameData::Init);
  Statics::RegisterOperation("GameData.SetNewLevel", GameData::SetNewLevel);
  Statics::RegisterOperation("GameData.UnlockLevel", GameData::UnlockLevel);
  Statics::RegisterOperation("GameData.TuturialOver", GameData::TuturialOver);
  StartupHooks::Add("GameData.RestoreProgress", GameData::RestoreProgress);
  // Two copies of the game on one store (two tabs, two processes) must not
  // set each other's progress back.
  Preferences::KeepHighest("LastLevel");
  Preferences::KeepHighest("TUTORIAL");
});
}  // namespace

void GameData::Init() {
  bOutOfTime = false;
  TutorialShown = Preferences::GetInt("TUTORIAL", 0);
  // A stored 0, or nothing stored, turns the tutorial on. TuturialOver stores 1, so a later Init
  // turns it off.
  Tutorial::bTutorial = TutorialShown < 1;
  Tutorial::TutorialPhase = 0;
}

void GameData::SetNewLevel() {
  bOutOfTime = false;
  // Each room starts with 15 less than the one before: room 1 with 285, room 8 with 180.
  TimeLeft = 300 - 15 * CurrentLevel;
  HintsLeft = 3;
  VideoHints = 2;
  CompletedTasks = 0;
}

void GameData::UnlockLevel() {
  if (CurrentLevel == LastLevel && LastLevel < kRoomCount) LastLevel += 1;
  if (Preferences::GetInt("LastLevel", 1) >= LastLevel) return;
  Preferences::SetInt("LastLevel", LastLevel);
  // Saved at once: a crash, a kill or a power loss before the next pause or
  // quit would otherwise cost the rooms won in this run.
  Preferences::Save();
}

void GameData::TuturialOver() {
  TutorialShown = 1;
  Preferences::SetInt("TUTORIAL", 1);
  Preferences::Save();  // as UnlockLevel: the tutorial is not to be played twice after a crash
}

// A missing key counts as 1, and a stored number outside the rooms is pulled in: 12 becomes 8, 0
// becomes 1.
void GameData::RestoreProgress() { LastLevel = std::clamp(Preferences::GetInt("LastLevel", 1), 1, kRoomCount); }
