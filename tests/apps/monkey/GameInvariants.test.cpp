/*
 * Enters room 1 through the fixture and expects no complaint from the rule checker, then breaks
 * one rule at a time and looks for the message that names it. Most rules are judged from the state
 * at the moment of Check. The rule on blocked touches depends on time, so it needs WatchFrame
 * after every frame, which CheckAfter sees to.
 */
#include "apps/monkey/GameInvariants.h"

#include "game/menus/EscapeButtonManager.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/state/GameData.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/InputBlocker.h"
#include "tests/game/room/RoomFixture.h"

namespace {
class GameInvariantsTest : public RoomFixture {
 protected:
  // Counts 60 frames to the second, so 1.5 seconds are 90 frames. Check is asked only once, at the
  // end.
  std::optional<std::string> CheckAfter(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      invariants.WatchFrame(runtime->engine());
    }
    return invariants.Check();
  }
  // The one the room raises under its popups.
  InputBlocker* RaiseRoomBlocker() {
    auto* blocker = Get<InputBlocker>("Canvas/RoomBlockAll");
    blocker->setBlocksRaycasts(true);
    return blocker;
  }
  // Finds an active object whose item is of the move kind; nullptr when the room has none, which
  // the caller asserts against.
  SceneObject* ObjectToCarry() {
    SceneObject* found = nullptr;
    SceneObject::VisitActive([&](SceneObject& o) {
      const Item* item = o.GetComponent<Item>();
      if (item && item->itemActionType == ItemActionType::move) found = &o;
      return found != nullptr;
    });
    return found;
  }
  // Kept for the whole test, so the time watched adds up over several CheckAfter calls.
  GameInvariants invariants;
};

TEST_F(GameInvariantsTest, APlayedRoomHoldsEveryRule) {
  EnterPlaying(1);
  EXPECT_EQ(invariants.Check(), std::nullopt);
  EXPECT_FALSE(GameInvariants::InputBlocked());
}

TEST_F(GameInvariantsTest, CountsOutsideTheirRangeAreReported) {
  struct Case {
    int done, total, timeLeft;
    const char* says;
  };
  // Each case breaks a single count and leaves the others in range, so the message can come from
  // that one alone.
  for (const Case& c : {Case{25, 24, 10, "CompletedTasks 25 outside 0..24"}, Case{-1, 24, 10, "CompletedTasks -1"},
                        Case{3, 24, -1, "TimeLeft -1 below 0"}}) {
    // Enters the room afresh, as the case before left bad counts behind.
    EnterPlaying(1);
    GameData::CompletedTasks = c.done;
    GameData::TotalTasks = c.total;
    GameData::TimeLeft = c.timeLeft;
    const auto failure = invariants.Check();
    ASSERT_TRUE(failure.has_value()) << c.says;
    EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
  }
}

TEST_F(GameInvariantsTest, AnObjectOrToolStillHeldIsReported) {
  EnterPlaying(1);
  // Both objects are looked up before the first gesture, since the list is built before the loop
  // runs.
  for (SceneObject* o : {Find("Tool01Mask/Duster"), ObjectToCarry()}) {
    ASSERT_NE(o, nullptr);
    const std::string held = o->Path();
    // Pressed and moved, never lifted.
    const Vec2 at = InputDriver::ScreenPointOf(*o);
    Input::PushPointerDown(at);
    Frames(1);
    Input::PushPointerMove(at + Vec2(0, -80));
    Frames(2);
    const auto failure = invariants.Check();
    ASSERT_TRUE(failure.has_value()) << held;
    EXPECT_NE(failure->find("still dragged"), std::string::npos) << *failure;
    Input::PushPointerUp(at + Vec2(0, -80));
    // Gives the released thing time to settle before the rules must hold again.
    Seconds(3);
    EXPECT_EQ(invariants.Check(), std::nullopt) << held;
  }
}

TEST_F(GameInvariantsTest, AnEmptyBackKeyStackIsReportedWhereTheScreenHasABaseEntry) {
  EnterPlaying(1);
  // Shows that the room did put an entry there, so the clear below is what causes the report.
  ASSERT_FALSE(EscapeButtonManager::EscapeButonFunctionStack.empty());
  EscapeButtonManager::EscapeButonFunctionStack.clear();
  const auto failure = invariants.Check();
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("back-key stack empty on Room"), std::string::npos);
}

// The room's blocker with no routine left to lower it: stuck after ten
// seconds, not before, and not while something is still under way.
TEST_F(GameInvariantsTest, EveryTouchBlockedWithNothingUnderWayIsStuckAfterTenSeconds) {
  EnterPlaying(1);
  Seconds(3);  // the entry's routines are over
  // A routine still running would excuse the blocker, and the wait below would prove nothing.
  ASSERT_FALSE(GameInvariants::SomethingUnderWay(runtime->engine()));
  InputBlocker* blocker = RaiseRoomBlocker();
  EXPECT_TRUE(GameInvariants::InputBlocked());
  EXPECT_EQ(CheckAfter(9), std::nullopt);
  // Together with the 9 seconds before, this makes 10.5, just past the limit.
  const auto failure = CheckAfter(1.5);
  ASSERT_TRUE(failure.has_value());
  EXPECT_NE(failure->find("every touch blocked"), std::string::npos);

  invariants.Forget();
  blocker->setBlocksRaycasts(false);
  EXPECT_EQ(CheckAfter(1), std::nullopt);
  // A routine that will lower it counts as something under way.
  RaiseRoomBlocker();
  // This routine lowers the blocker after 12 seconds. At 11 the ten-second limit has passed, but
  // the running routine keeps the checker quiet; at 12.5 the blocker is down.
  RoomScene::instance->StartRoutine("SetBlockAll", RoomScene::instance->SetBlockAll(12, false));
  EXPECT_TRUE(GameInvariants::SomethingUnderWay(runtime->engine()));
  EXPECT_EQ(CheckAfter(11), std::nullopt);
  EXPECT_TRUE(GameInvariants::InputBlocked());
  EXPECT_EQ(CheckAfter(1.5), std::nullopt);
  EXPECT_FALSE(GameInvariants::InputBlocked());
}
}  // namespace
