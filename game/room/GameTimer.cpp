#include "game/room/GameTimer.h"

#include <cstdio>

#include "game/audio/SoundManager.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/interaction/Tutorial.h"
#include "game/room/RoomScene.h"
#include "game/services/AdsManager.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(GameTimer, t) {
  t.Field("txtTimeLeft", &GameTimer::txtTimeLeft);
  t.Operation("TimerTick", &GameTimer::TimerTick);
  t.Operation("StopTimer", &GameTimer::StopTimer);
}

namespace {
constexpr int kBlinkFrom = 10;
constexpr int kProbeAt = 3;

bool InLastSeconds(int timeLeft) { return timeLeft >= 1 && timeLeft <= kBlinkFrom; }
}  // namespace

void GameTimer::Start() {
  InvokeRepeating("TimerTick", 0.0f, 1.0f);
  if (txtTimeLeft) animTimeLeft = txtTimeLeft->GetComponent<AnimationController>();
}

void GameTimer::TimerTick() {
  if (!RoomScene::bPause) {
    if (!Tutorial::bTutorial) GameData::TimeLeft -= 1;
    if (GameData::TimeLeft <= 0) {
      GameData::TimeLeft = 0;
      // A cleaning under way may still finish the room; the report waits for it.
      if (!CleaningTool::bCleaning && !Item::bCleaning) {
        object().SendMessage("OutOfTime");
        GameData::bOutOfTime = true;
      }
    }
  }
  ShowTimeLeft();
  if (animTimeLeft) animTimeLeft->SetBool("bTimerBlink", InLastSeconds(GameData::TimeLeft));
  if (!bTestWatchVideo3Sec && GameData::TimeLeft <= kProbeAt) {
    Log::Info("test10s");
    bTestWatchVideo3Sec = true;
    ProbeVideoReady();
  }
  if (SoundManager* sound = SoundManager::Instance()) {
    if (InLastSeconds(GameData::TimeLeft))
      sound->Play_TimeCountdown();
    else
      sound->Stop_TimeCountdown();
  }
}

void GameTimer::StopTimer() {
  CancelInvoke("TimerTick");
  ShowTimeLeft();
  if (animTimeLeft) animTimeLeft->SetBool("bTimerBlink", false);
  if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
}

std::string GameTimer::TimeText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

void GameTimer::ShowTimeLeft() {
  if (txtTimeLeft) txtTimeLeft->setText(TimeText(GameData::TimeLeft));
}

// The ads component treats any availability check as a request while a
// request flag from an earlier hint or extra-time video is still set; the
// probe must not show the player a video nobody asked for, nor send the room
// an outcome it never waited for.
void GameTimer::ProbeVideoReady() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  const bool requested = GameData::bWatchVideoStart;
  GameData::bWatchVideoStart = false;
  ads->IsVideoRewardAvailable();
  GameData::bWatchVideoStart = requested;
}
