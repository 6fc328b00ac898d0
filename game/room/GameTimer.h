#pragma once
// The room's countdown, on the room controller's object: a tick a second
// that counts down while the room plays, shows minutes and seconds, blinks
// and sounds over the last ten seconds and reports the time-out as
// "OutOfTime" to its own object. "StopTimer" freezes it for the visit.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AnimationController;
class Text;

class GameTimer : public Behaviour {
 public:
  Ref<Text> txtTimeLeft;
  Ref<AnimationController> animTimeLeft;
  bool bTestWatchVideo3Sec = false;

  void Start() override;
  // The repeating call; public only so it can be invoked by name.
  void TimerTick();
  void StopTimer();
  // Minutes and seconds as the countdown shows them: "1:05".
  static std::string TimeText(int seconds);

 private:
  void ShowTimeLeft();
  // Refreshes only whether a rewarded video is ready, for the time-out's offer.
  static void ProbeVideoReady();
};
