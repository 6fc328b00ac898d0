/*
 * Drives the real map screen with taps and simulated time, and checks which rooms open, how a
 * locked one refuses, and how the player leaves. Most tests begin with a wiped store, run from the
 * splash screen to the home screen, set the last unlocked room and then tap Play, so the map loads
 * with that value. The waits are part of what is tested: a tap that leaves the map blocks further
 * touches at once, while the scene changes a moment later.
 */
#include "game/menus/MapScene.h"

#include "game/interaction/RefusalNote.h"

#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/ScreenFixture.h"

namespace {
using Strings = std::vector<std::string>;

class MapSceneTest : public ScreenTest {
 protected:
  // From the home screen to the map, its carousel at rest on room 1.
  void GoToMap() {
    // A failed ASSERT returns from this helper alone, so the calling test runs on; its own checks
    // on the scene or the cards then fail too.
    ASSERT_TRUE(Tap("BtnPlay"));
    Seconds(1.5);
    ASSERT_EQ(scene(), "Map");
  }
  void StartAtMap(int lastLevel) {
    NewPhone();
    StartGame();
    // Set after StartGame, because a start takes the last level from the store, and before the map
    // loads, so that the cards are built from it.
    GameData::LastLevel = lastLevel;
    GoToMap();
  }
  // Collects the interactable cards in ascending order. On the way it checks that the lock shows
  // exactly when a card is not interactable, so a caller comparing the list tests the locks as
  // well.
  std::vector<int> PlayableRooms() {
    std::vector<int> rooms;
    for (int room = 1; room <= 8; ++room) {
      const std::string entry = "ButtonPlayRoom" + std::to_string(room);
      const bool playable = Get<Button>(entry)->interactable();
      EXPECT_EQ(Any(entry + "/Lock")->activeSelf(), !playable) << entry;
      if (playable) rooms.push_back(room);
    }
    return rooms;
  }
  bool Blocked() { return Get<InputBlocker>("Canvas/BlockAll")->blocksRaycasts(); }
};

TEST_F(MapSceneTest, TheRoomsUpToTheLastUnlockedArePlayableAndTheOthersShowTheirLock) {
  // The first room alone, a middle value and all eight. With LastLevel 3, rooms 1 to 3 must be
  // playable and 4 to 8 locked.
  const std::pair<int, std::vector<int>> cases[] = {
      {1, {1}}, {3, {1, 2, 3}}, {8, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const auto& [lastLevel, playable] : cases) {
    StartAtMap(lastLevel);
    EXPECT_EQ(PlayableRooms(), playable) << "LastLevel " << lastLevel;
  }
}

TEST_F(MapSceneTest, EachCardNamesItsRoomAndTheRoomsBelowTheLastUnlockedShowTheirCheck) {
  const char* names[] = {"Bedroom", "Bathroom", "Kitchen", "Living room", "Study", "Nursery", "Hallway", "Dressing room"};
  StartAtMap(4);
  for (int room = 1; room <= 8; ++room) {
    const std::string entry = "ButtonPlayRoom" + std::to_string(room);
    EXPECT_EQ(Get<Text>(entry + "/Label")->text(), names[room - 1]);
    EXPECT_EQ(Get<Text>(entry + "/Number")->text(), "Room " + std::to_string(room));
    // With LastLevel 4 the check shows on rooms 1 to 3. Room 4 is open but not yet tidied, so it
    // has neither lock nor check.
    EXPECT_EQ(Any(entry + "/Tidied")->activeSelf(), room < 4) << entry;
  }
}

TEST_F(MapSceneTest, ATapOnALockedRoomShakesItAndSaysWhichRoomOpensIt) {
  StartAtMap(1);
  SceneObject* card = Find("ButtonPlayRoom2");
  ASSERT_TRUE(Tap("ButtonPlayRoom2"));
  EXPECT_EQ(runtime->mixer().startCount("Sounds/Error"), 1);
  ASSERT_NE(RefusalNote::instance.get(), nullptr);
  EXPECT_EQ(RefusalNote::instance->message(), "Tidy room 1 to unlock");
  EXPECT_EQ(RefusalNote::instance->shaken(), card);
  // After 0.2 s the card is in mid-shake; half a second later it must be back at exactly 0, not
  // left tilted.
  Seconds(0.2);
  EXPECT_NE(card->localRotation(), 0);
  Seconds(0.5);
  EXPECT_EQ(card->localRotation(), 0);
  EXPECT_EQ(scene(), "Map");

  ASSERT_TRUE(Tap("ButtonPlayRoom1"));
  EXPECT_EQ(runtime->mixer().startCount("Sounds/Error"), 1) << "an open room is not refused";
}

TEST_F(MapSceneTest, ALockedRoomIgnoresItsTapAndAnUnlockedOneStartsAThirdOfASecondLater) {
  StartAtMap(1);
  // The click count runs on from the start of the game, so the refusal is judged against the value
  // before the tap.
  const int before = clicks();
  ASSERT_TRUE(Tap("ButtonPlayRoom2"));
  Seconds(0.5);
  EXPECT_EQ(scene(), "Map");
  EXPECT_EQ(clicks(), before);
  EXPECT_FALSE(Blocked());

  StartAtMap(3);
  // The carousel rests on room 1, so two steps forward bring room 3 into reach. Each wait lets the
  // scroll settle before the next tap.
  ASSERT_TRUE(Tap("ButtonForward"));
  Seconds(0.6);
  ASSERT_TRUE(Tap("ButtonForward"));
  Seconds(0.8);
  ASSERT_TRUE(Tap("ButtonPlayRoom3"));
  // The choice is stored and the blocker raised by the tap itself; the scene follows about a third
  // of a second later. Tap returns true even under the blocker, so the unchanged selectedRoom is
  // what proves that the second tap was ignored.
  EXPECT_EQ(GameData::CurrentLevel, 3);
  EXPECT_EQ(RoomScene::selectedRoom, 3);
  EXPECT_TRUE(Blocked());
  ASSERT_TRUE(Tap("ButtonPlayRoom2"));  // nothing reaches the map any more
  EXPECT_EQ(RoomScene::selectedRoom, 3);
  EXPECT_EQ(scene(), "Map");
  Seconds(0.3);
  EXPECT_EQ(scene(), "Room");
  Frames(1);
  EXPECT_EQ(GameData::CurrentLevel, 3);
}

// Going home keeps what the player has unlocked: the map shows the same rooms after the return.
TEST_F(MapSceneTest, TheBackConfirmationReturnsHomeAndTheUnlockedRoomsStayUnlocked) {
  NewPhone();
  StartGame(Privacy::Answered, [] { Preferences::SetInt("LastLevel", 5); });
  Restart(Privacy::Answered);  // the rooms come back from the store
  ASSERT_EQ(GameData::LastLevel, 5);
  GoToMap();
  ASSERT_TRUE(Tap("BtnBack"));
  EXPECT_TRUE(MapScene::instance->temp);
  EXPECT_TRUE(MapScene::instance->_isBack);
  Seconds(0.4);
  ASSERT_TRUE(IsOpen("PopUpAreYouSure"));
  ASSERT_TRUE(Tap("PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnYes"));
  // Yes blocks the map at once, but home loads between about 0.7 and 0.85 s later. The checks on
  // both sides of that moment cover the gap in which a room could otherwise still be started.
  EXPECT_TRUE(Blocked());
  Seconds(0.7);
  EXPECT_EQ(scene(), "Map");
  // The popup has closed meanwhile; the map still takes no touch.
  EXPECT_TRUE(Blocked());
  ASSERT_TRUE(Tap("ButtonPlayRoom1"));
  EXPECT_EQ(scene(), "Map");
  Seconds(0.15);
  ASSERT_EQ(scene(), "Home");
  EXPECT_EQ(GameData::LastLevel, 5);
  GoToMap();
  EXPECT_EQ(PlayableRooms(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(MapSceneTest, NoClosesTheBackConfirmationAndArmsTheBackKeyAgain) {
  StartAtMap(1);
  ASSERT_TRUE(Tap("BtnBack"));
  Seconds(0.4);
  ASSERT_TRUE(Tap("PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnNo"));
  Seconds(0.4);
  EXPECT_FALSE(IsOpen("PopUpAreYouSure"));
  EXPECT_FALSE(MapScene::instance->temp);
  // The popup's own entry has left the stack and the map's is on top again, so the next back key
  // asks once more.
  EXPECT_EQ(Stack(), Strings{"BackClick"});
  EXPECT_EQ(scene(), "Map");
}
}  // namespace
