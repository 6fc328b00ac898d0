// The room's countdown on the real Room scene: what it shows, when it blinks
// and sounds, when it reports the time-out, and its one video probe.
#include "game/room/GameTimer.h"

#include <string>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
// Counts the time-out reports next to the room controller.
class TimeOutCounter : public Component {
 public:
  // Reached by name through the registration below, so the timer needs no knowledge of this type.
  void OutOfTime() { ++reports; }
  int reports = 0;
};
}  // namespace

TIDY_REGISTER_COMPONENT(TimeOutCounter, t) { t.Operation("OutOfTime", &TimeOutCounter::OutOfTime); }

namespace {
using Fill = DemoAdNetwork::Fill;

// Reads the timer through what the player sees and hears: the text, the blink flag of its
// animation and the countdown clip in the mixer.
class GameTimerTest : public RoomFixture {
 protected:
  std::string shown() { return Get<Text>("Canvas/HUD/RightPanel/Timer/txtTimeLeft")->text(); }
  bool blinking() { return Get<AnimationController>("Canvas/HUD/RightPanel/Timer/txtTimeLeft")->GetBool("bTimerBlink"); }
  // The clip is short: it is heard in the frames just after a tick.
  bool countdownSounds() { return runtime->mixer().isPlaying("Sounds/TimeCountdown"); }
  // Counts starts since the mixer was made, so it also reveals a clip that was restarted between
  // two checks.
  int countdownStarts() { return runtime->mixer().startCount("Sounds/TimeCountdown"); }
  TimeOutCounter* CountTimeOuts() { return Camera()->AddComponent<TimeOutCounter>(); }
  // Half a second past a tick, so each Seconds(1) crosses exactly one.
  void BetweenTicks() { Seconds(0.5); }
};

TEST_F(GameTimerTest, ShowsTheRoomsTimeFromTheFirstTickAndCountsOnlyOnceTheEntryPauseIsOver) {
  Boot();
  // Marks the tutorial as done, and the room is then entered again so that it starts without it.
  Preferences::SetInt("TUTORIAL", 1);
  Reenter(1);
  EXPECT_EQ(shown(), "4:45");
  Seconds(1.9);
  EXPECT_EQ(shown(), "4:45");
  EXPECT_EQ(Static("GameData.TimeLeft"), 285);
  Seconds(0.6);
  // The value is read here instead of assumed, as the entry pause may end on either side of a
  // tick. The checks below need only the differences.
  const int playing = GameData::TimeLeft;
  Seconds(1);
  EXPECT_EQ(GameData::TimeLeft, playing - 1);
  Seconds(1);
  EXPECT_EQ(GameData::TimeLeft, playing - 2);
  // 240 seconds are the four full minutes; with 284 at the first reading, 282 - 240 gives "4:42".
  EXPECT_EQ(shown(), "4:" + std::to_string(playing - 2 - 240));
}

TEST_F(GameTimerTest, TheTutorialHoldsTheClockAtTheRoomsFullTime) {
  Enter(1);  // a fresh program: the tutorial runs
  // Well beyond the entry pause, which is over after 2.5 s in the test above, so only the tutorial
  // can be holding the clock.
  Seconds(6);
  EXPECT_EQ(Static("GameData.TimeLeft"), 285);
  EXPECT_EQ(shown(), "4:45");
}

TEST_F(GameTimerTest, ShowsMinutesAndTwoDigitSecondsOnEveryTickEvenWhilePaused) {
  EnterPlaying(2);
  BetweenTicks();
  // The pause keeps the tick from lowering the values set below, while the display is still
  // redrawn on each tick.
  RoomScene::bPause = true;
  for (auto [time, text] : {std::pair{285, "4:45"}, {69, "1:09"}, {60, "1:00"}, {9, "0:09"}, {0, "0:00"}}) {
    GameData::TimeLeft = time;
    Seconds(1);
    EXPECT_EQ(shown(), text);
    EXPECT_EQ(Static("GameData.TimeLeft"), time) << "held while paused";
  }
}

TEST_F(GameTimerTest, BlinksAndSoundsOverTheLastTenSecondsAndReportsTheTimeOutOnce) {
  EnterPlaying(1);
  TimeOutCounter* timeOuts = CountTimeOuts();
  BetweenTicks();
  GameData::TimeLeft = 11;
  // The tick comes after 0.5 s and takes 11 to 10. The check follows 0.05 s later, while the short
  // clip can still be heard.
  Seconds(0.55);
  ASSERT_EQ(Static("GameData.TimeLeft"), 10);
  EXPECT_TRUE(blinking());
  EXPECT_TRUE(countdownSounds());
  EXPECT_EQ(countdownStarts(), 1);
  Seconds(9);
  EXPECT_EQ(Static("GameData.TimeLeft"), 1);
  EXPECT_TRUE(blinking());
  // One start at 10 and one on each of the nine ticks down to 1.
  EXPECT_EQ(countdownStarts(), 10) << "started again on every tick from 10 to 1";
  EXPECT_EQ(timeOuts->reports, 0);

  Seconds(1);
  EXPECT_EQ(Static("GameData.TimeLeft"), 0);
  EXPECT_EQ(shown(), "0:00");
  EXPECT_FALSE(blinking());
  EXPECT_FALSE(countdownSounds());
  EXPECT_EQ(timeOuts->reports, 1);
  EXPECT_EQ(Static("GameData.bOutOfTime"), true);
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  Seconds(0.6);
  EXPECT_TRUE(IsOpen("PopUpLevelFailed")) << "no video was ready";
  // Three more ticks pass at zero and must bring neither a second report nor another sound.
  Seconds(3);
  EXPECT_EQ(timeOuts->reports, 1);
  EXPECT_EQ(countdownStarts(), 10);
}

TEST_F(GameTimerTest, ATimeOutDuringACleaningIsReportedOnTheFirstTickAfterIt) {
  // Either flag alone has to hold the report back, so each gets its own run in a newly entered
  // room.
  for (bool* cleaning : {&CleaningTool::bCleaning, &Item::bCleaning}) {
    SCOPED_TRACE(cleaning == &Item::bCleaning ? "item" : "tool");
    EnterPlaying(3);
    TimeOutCounter* timeOuts = CountTimeOuts();
    BetweenTicks();
    GameData::TimeLeft = 1;
    *cleaning = true;
    // The first tick takes 1 to 0, and the next two find the time used up but the cleaning still
    // going on. The time must stay at 0 and not go below it.
    Seconds(3);
    EXPECT_EQ(Static("GameData.TimeLeft"), 0);
    EXPECT_EQ(Static("GameData.bOutOfTime"), false);
    EXPECT_EQ(timeOuts->reports, 0);
    EXPECT_EQ(Static("RoomScene.bPause"), false);
    *cleaning = false;
    Seconds(1);
    EXPECT_EQ(timeOuts->reports, 1);
    EXPECT_EQ(Static("GameData.bOutOfTime"), true);
    // Checks that the delayed report isn't repeated on later ticks.
    Seconds(2);
    EXPECT_EQ(timeOuts->reports, 1);
  }
}

TEST_F(GameTimerTest, StopTimerFreezesTheDisplayAndEndsBlinkAndSound) {
  EnterPlaying(4);
  BetweenTicks();
  GameData::TimeLeft = 8;
  Seconds(0.55);
  ASSERT_TRUE(blinking());
  ASSERT_TRUE(countdownSounds());
  // Differs from the time on display, so "0:37" proves that StopTimer redraws from the current
  // value before it freezes the text.
  GameData::TimeLeft = 37;
  Camera()->SendMessage("StopTimer");
  EXPECT_EQ(shown(), "0:37");
  EXPECT_FALSE(blinking());
  EXPECT_FALSE(countdownSounds());
  Seconds(3);
  EXPECT_EQ(shown(), "0:37");
  EXPECT_EQ(Static("GameData.TimeLeft"), 37);
}

TEST_F(GameTimerTest, TheVideoProbeRunsOnceAtThreeSecondsAndOnlyAsksWhetherAVideoIsReady) {
  struct Case {
    const char* what;
    Fill fill;
    bool earlierRequest;
  };
  for (const Case& c : {Case{"ready", Fill::Ready, false}, Case{"none", Fill::None, false},
                        Case{"ready, a hint video asked before", Fill::Ready, true},
                        Case{"none, a hint video asked before", Fill::None, true}}) {
    SCOPED_TRACE(c.what);
    EnterPlaying(5);
    ASSERT_NE(StartAds(c.fill, c.fill), nullptr);
    // Set beforehand in two of the cases, to show that the probe leaves this flag as it found it.
    GameData::bWatchVideoStart = c.earlierRequest;
    BetweenTicks();
    GameData::TimeLeft = 5;
    // The first tick gives 4, which is too early for the probe; the second gives 3 and sets it
    // off.
    Seconds(1);
    EXPECT_EQ(TimesLogged("test10s"), 0);
    Seconds(1);
    EXPECT_EQ(Static("GameData.TimeLeft"), 3);
    EXPECT_EQ(TimesLogged("test10s"), 1);
    EXPECT_EQ(Static("GameData.bWatchVideoReady"), c.fill == Fill::Ready);
    EXPECT_EQ(DemoAdNetwork::card(), nullptr) << "no video the player did not ask for";
    EXPECT_FALSE(Log::Contains("ERROR "));
    EXPECT_FALSE(Log::Contains("GOTOV VIDEO"));
    EXPECT_EQ(Static("RoomScene.bPause"), false);
    EXPECT_EQ(Static("GameData.bWatchVideoStart"), c.earlierRequest);

    // Lifts the time above three and then drops it below again, which would set off a second probe
    // if it weren't limited to one for each room.
    GameData::TimeLeft = 60;  // as after extra time
    Seconds(1);
    GameData::TimeLeft = 2;
    Seconds(1);
    EXPECT_EQ(TimesLogged("test10s"), 1) << "once per room";
  }
}

TEST_F(GameTimerTest, TheProbeAlsoRunsWhilePausedAndWhenTheTimeWasSetBelowThree) {
  EnterPlaying(6);
  StartAds(Fill::Ready, Fill::Ready);
  BetweenTicks();
  RoomScene::bPause = true;
  // The pause holds the time at 2, so it never passes through 3. The probe must therefore accept
  // lower values and must not depend on the clock counting down.
  GameData::TimeLeft = 2;
  Seconds(1);
  EXPECT_EQ(TimesLogged("test10s"), 1);
  EXPECT_EQ(Static("GameData.bWatchVideoReady"), true);
}
}  // namespace
