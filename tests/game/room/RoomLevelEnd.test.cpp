/*
 * Brings a room visit to each of its ends, by last report, time-out, replay, next room and home,
 * and checks the popup, the counters and the saved progress that follow. A test enters a room
 * through the fixture, often writes GameData's counters straight to the brink of an ending, and
 * then reports a task or sends the camera a message. Simulated time runs only through Seconds and
 * Frames, so what is read before such a call is the immediate effect and what is read after it is
 * the delayed one.
 */
#include "game/interaction/ParticlesController.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
class RoomLevelEndTest : public RoomFixture {
 protected:
  AnimationController* counter() { return Get<AnimationController>("Canvas/HUD/RightPanel/TaskCounter"); }
  std::string shown() { return Get<Text>("Canvas/HUD/RightPanel/TaskCounter/txtCompletedTasks")->text(); }
  bool open(const std::string& popup) { return Any("Canvas/PopUps/" + popup)->activeSelf(); }
  std::string score(const std::string& popup) {
    return Get<Text>("Canvas/PopUps/" + popup + "/AnimationHolder/Body/Score")->text();
  }
};

TEST_F(RoomLevelEndTest, EachReportCountsAndTheLastOpensTheLevelCompletedPopupASecondLater) {
  Enter(1);
  // By 2.1 s the start of the room is over and play is unpaused, which the bPause check in the
  // loop relies on.
  Seconds(2.1);
  const int total = Static("GameData.TotalTasks").get<int>();
  ASSERT_EQ(total, 24);
  // Stops one short of the total: 23 of room 1's 24 reports must leave the room running, and the
  // 24th is made separately below.
  for (int i = 1; i < total; ++i) {
    Report({1, 2, 0});
    EXPECT_EQ(shown(), std::to_string(i));
    EXPECT_TRUE(counter()->IsTriggerSet("tTaskCompleted"));
    EXPECT_FALSE(counter()->IsTriggerSet("tAllTasksCompleted"));
    EXPECT_EQ(Static("RoomScene.bPause"), false);
    Frames(1);
  }
  EXPECT_EQ(runtime->mixer().startCount("Sounds/TaskCompleted"), total - 1);
  Seconds(1.5);  // the earlier trails land

  Report({1, 2, 0});
  EXPECT_EQ(shown(), std::to_string(total));
  EXPECT_TRUE(counter()->IsTriggerSet("tAllTasksCompleted"));
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  EXPECT_EQ(Get<ParticlesController>("ParticlesController")->flyingTrails(), 1) << "a trail for the last report";
  // 0.95 s and then 0.1 s more bracket the one-second delay: still closed at 0.95, open by 1.05.
  Seconds(0.95);
  EXPECT_FALSE(open("PopUpLevelCompleted"));
  Seconds(0.1);
  EXPECT_TRUE(open("PopUpLevelCompleted"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpLevelCompleted");
  EXPECT_EQ(Static("GameData.LastLevel"), 2);
  // The default of 1 differs from the expected 2, so a key that was never stored fails the check.
  EXPECT_EQ(Preferences::GetInt("LastLevel", 1), 2);
  EXPECT_FALSE(open("PopUpWIN"));
}

TEST_F(RoomLevelEndTest, CompletingARoomUnlocksTheNextOnlyFromTheLastUnlockedRoomAndRoom8EndsTheGame) {
  struct Case {
    int room, lastLevel;
    const char* popup;
    int lastLevelAfter;
  };
  // Room 7 as the highest unlocked raises 7 to 8. Room 3 with 5 already unlocked changes nothing.
  // Room 8 has no successor, so the value stays 8 and the other popup opens.
  for (const Case& c : {Case{7, 7, "PopUpLevelCompleted", 8}, Case{3, 5, "PopUpLevelCompleted", 5},
                        Case{8, 8, "PopUpWIN", 8}}) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    Enter(c.room);
    GameData::LastLevel = c.lastLevel;
    Preferences::SetInt("LastLevel", c.lastLevel);
    // One short of the total, so a single report ends the room.
    GameData::CompletedTasks = GameData::TotalTasks - 1;
    Report();
    Seconds(1.05);
    EXPECT_TRUE(open(c.popup));
    EXPECT_FALSE(open(c.room == 8 ? "PopUpLevelCompleted" : "PopUpWIN"));
    EXPECT_EQ(Static("GameData.LastLevel"), c.lastLevelAfter);
    EXPECT_EQ(Preferences::GetInt("LastLevel", 1), c.lastLevelAfter);
  }
}

// Each end popup tells how the visit went, as it stood when the room ended.
TEST_F(RoomLevelEndTest, TheEndPopUpsSayTheTimeLeftOrTheTasksDone) {
  Enter(2);
  Seconds(2.1);
  GameData::CompletedTasks = GameData::TotalTasks - 1;
  // Were the clock still running, it would fall below 65 before the popup opens a second later,
  // and the text would no longer read 1:05.
  GameData::TimeLeft = 65;
  Report();
  Seconds(3);  // the countdown stopped with the last task
  ASSERT_TRUE(open("PopUpLevelCompleted"));
  EXPECT_EQ(score("PopUpLevelCompleted"), "1:05 left on the clock");

  Enter(8);
  Seconds(2.1);
  GameData::CompletedTasks = GameData::TotalTasks - 1;
  Report();
  Seconds(1.05);
  ASSERT_TRUE(open("PopUpWIN"));
  const std::string total = std::to_string(GameData::TotalTasks);
  EXPECT_EQ(score("PopUpWIN"), total + " of " + total + " tasks done");

  Enter(4);
  Seconds(2.1);
  Report();
  Report();
  Report();
  // No time passes between this message and the checks: the failure popup must open within the
  // call itself.
  Camera()->SendMessage("OutOfTime");
  ASSERT_TRUE(open("PopUpLevelFailed"));
  EXPECT_EQ(score("PopUpLevelFailed"), "3 of 35 tasks done");
}

TEST_F(RoomLevelEndTest, AReportBeyondTheTotalKeepsTheCounterAtTheTotal) {
  Enter(2);
  // The next report would make the count total + 1. It has to be held at the total and still end
  // the room.
  GameData::CompletedTasks = GameData::TotalTasks;
  Report();
  EXPECT_EQ(Static("GameData.CompletedTasks"), Static("GameData.TotalTasks"));
  EXPECT_EQ(shown(), std::to_string(GameData::TotalTasks));
  EXPECT_TRUE(counter()->IsTriggerSet("tAllTasksCompleted"));
  Seconds(1.05);
  EXPECT_TRUE(open("PopUpLevelCompleted"));
}

TEST_F(RoomLevelEndTest, TimeOutOffersExtraTimeOncePerRoomWhenAVideoIsReady) {
  Enter(4);
  Seconds(2.1);
  GameData::bWatchVideoReady = true;
  Camera()->SendMessage("OutOfTime");
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  EXPECT_TRUE(open("PopUpWatchVideoForTime"));
  EXPECT_FALSE(open("PopUpLevelFailed"));
  Seconds(0.5);
  // The offer has to be closed before the second time-out, or the check that it is not open could
  // not tell a new offer from the old one.
  Get<MenuManager>("Canvas")->ClosePopUpMenu(Any("Canvas/PopUps/PopUpWatchVideoForTime"));
  Seconds(0.5);
  Camera()->SendMessage("OutOfTime");
  EXPECT_TRUE(open("PopUpLevelFailed")) << "a video is ready again, but the offer is made once";
  EXPECT_FALSE(open("PopUpWatchVideoForTime"));

  Enter(4);
  Camera()->SendMessage("OutOfTime");
  EXPECT_TRUE(open("PopUpLevelFailed")) << "no video ready: no offer";
  EXPECT_FALSE(open("PopUpWatchVideoForTime"));
}

TEST_F(RoomLevelEndTest, TheNextRoomButtonEntersTheNextRoom) {
  Enter(3);
  Camera()->SendMessage("btnNextLevelClick");
  EXPECT_TRUE(Get<InputBlocker>("Canvas/RoomBlockAll")->blocksRaycasts());
  EXPECT_EQ(Static("RoomScene.selectedRoom"), 4);
  EXPECT_EQ(Static("GameData.CurrentLevel"), 4);
  // The selected room changes within the click, but the scene is replaced only when frames run.
  Frames(2);
  EXPECT_EQ(runtime->engine().sceneName(), "Room");
  EXPECT_EQ(Static("GameData.TotalTasks"), 35) << "room 4 was built";
  EXPECT_NE(Find("ImageBG/Room4"), nullptr);
  EXPECT_EQ(Static("RoomScene.bPause"), true);
}

TEST_F(RoomLevelEndTest, ReplayBuildsTheSameRoomAfreshWithItsFullTimeAndHints) {
  Enter(5);
  Seconds(2.1);
  Report();
  Report();
  // Neither value is what a new room starts with, so the 3 hints and 225 seconds checked below can
  // only come from a reset.
  GameData::HintsLeft = 1;
  GameData::TimeLeft = 40;
  Camera()->SendMessage("btnReplayClick");
  EXPECT_TRUE(Get<InputBlocker>("Canvas/RoomBlockAll")->blocksRaycasts());
  Frames(2);
  EXPECT_EQ(Static("RoomScene.selectedRoom"), 5);
  EXPECT_EQ(Static("GameData.CompletedTasks"), 0);
  EXPECT_EQ(Static("GameData.TimeLeft"), 225);
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_EQ(Static("RoomScene.bPause"), true);
  EXPECT_EQ(shown(), "0");
  EXPECT_NE(Find("ImageBG/Room5"), nullptr);
}

TEST_F(RoomLevelEndTest, HomeLeavesForTheMap) {
  Enter(6);
  Camera()->SendMessage("btnHomeClick");
  EXPECT_TRUE(Get<InputBlocker>("Canvas/RoomBlockAll")->blocksRaycasts());
  // No frame has run since the click, so the load is requested but not yet carried out.
  EXPECT_TRUE(runtime->engine().sceneLoadPending());
  EXPECT_EQ(runtime->mixer().startCount("Sounds/ButtonClick"), 1);
}
}  // namespace
