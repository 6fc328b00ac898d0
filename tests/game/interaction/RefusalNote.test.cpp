// Refusals in the real "Room" scene: the error sound, a shake of the refused
// object and, where the player can do something about it, a message by it.
#include "game/interaction/RefusalNote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/interaction/CleaningTool.h"
#include "game/room/RoomScene.h"
#include "platform/core/Screen.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Rect.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/interaction/ItemHands.h"
#include "tests/support/GameHarness.h"

namespace {
// Provokes refusals in room 1 by tapping and dragging real objects, then checks the error count,
// the shake and the message. SetUp loads the room with the tutorial marked as seen and keeps the
// scene's note, which the tests query for its text, visibility and shaken object. A shake is
// followed by sampling the object's angle frame by frame, so its rest angle has to be read before
// the gesture.
class RefusalNoteTest : public GameHarness {
 protected:
  void SetUp() override {
    Boot();
    Preferences::SetInt("TUTORIAL", 1);
    RoomScene::selectedRoom = 1;
    ASSERT_TRUE(Load("Room"));
    Seconds(2.1);
    note = RefusalNote::instance.get();
    ASSERT_NE(note, nullptr);
  }
  // Each call makes a new hand, so no press carries over from one gesture to the next.
  ItemHands hands() { return ItemHands([this] { Frames(1); }, runtime->frameSeconds()); }
  int Errors() { return runtime->mixer().startCount("Sounds/Error"); }
  // The largest turn away from `rest` over `seconds`, and the angle it ends at.
  std::pair<float, float> WatchTurn(SceneObject& object, float rest, double seconds) {
    float widest = 0;
    // One sample a frame at 60 frames a second: 0.6 seconds gives 36 samples.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Frames(1);
      widest = std::max(widest, std::abs(object.localRotation() - rest));
    }
    return {widest, object.localRotation()};
  }
  Rect BubbleOnScreen() { return note->bubble->screenRect(); }

  RefusalNote* note = nullptr;
};

TEST_F(RefusalNoteTest, AContainerTappedTooEarlyShakesAndSaysWhatGoesInFirst) {
  SceneObject* drawer = Find("Drawer");
  ASSERT_NE(drawer, nullptr);
  const float rest = drawer->localRotation();
  hands().Tap(*drawer);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(note->message(), "Put the clothes in first");

  const auto [widest, end] = WatchTurn(*drawer, rest, 0.6);
  EXPECT_GT(widest, 2.0f) << "the drawer shakes";
  // Compared exactly, so a shake may leave no rounding remainder in the angle.
  EXPECT_EQ(end, rest) << "and comes back to rest exactly";

  // The message sits by the drawer, whole inside the note's rectangle (clear of the side panels).
  const Rect bubble = BubbleOnScreen();
  const Rect inside = note->object().GetComponent<RectTransform>()->screenRect();
  const Vec2 drawerAt = Camera::WorldToScreen(drawer->position());
  EXPECT_LT(inside.xMax, Screen::width()) << "the room's note keeps off the counter panel";
  EXPECT_GE(bubble.xMin, inside.xMin);
  EXPECT_LE(bubble.xMax, inside.xMax);
  EXPECT_GE(bubble.yMin, inside.yMin);
  EXPECT_LE(bubble.yMax, inside.yMax);
  // On a screen 1920 wide this allows 672 pixels to either side.
  EXPECT_LT(std::abs(bubble.center().x - drawerAt.x), Screen::width() * 0.35f);

  Seconds(2.5);
  EXPECT_FALSE(note->showing()) << "the message fades away";
}

TEST_F(RefusalNoteTest, AWrongDropShakesTheObjectOnItsWayBackWithoutAMessage) {
  SceneObject* sock = Find("Sock1");
  ASSERT_NE(sock, nullptr);
  const float rest = sock->localRotation();
  // Home is copied before the drag moves the sock.
  const Vec3 home = sock->position();
  // A drop 2.5 units above home, where the sock is not accepted.
  hands().DragTo(*sock, home + Vec3{0, 2.5f, 0});
  EXPECT_EQ(Errors(), 1);
  EXPECT_FALSE(note->showing());
  // Asked right after the drop, while the shake is still running.
  EXPECT_EQ(note->shaken(), sock);
  const auto [widest, end] = WatchTurn(*sock, rest, 0.8);
  EXPECT_GT(widest, 2.0f);
  EXPECT_EQ(end, rest);
  EXPECT_EQ(sock->position(), home);
}

// What turns a shaken object for good (a placed object takes its end angle) wins over the shake.
TEST_F(RefusalNoteTest, AnAngleSetByTheGameDuringAShakeIsKept) {
  SceneObject* drawer = Find("Drawer");
  hands().Tap(*drawer);
  // Five frames put the new angle in the middle of the shake; the 0.6 seconds after it outlast the
  // shake, so a late restore of the old angle would show.
  Frames(5);
  drawer->setLocalRotation(33);
  Seconds(0.6);
  EXPECT_EQ(drawer->localRotation(), 33);
  // The note has also let go of the drawer.
  EXPECT_EQ(note->shaken(), nullptr);
}

TEST_F(RefusalNoteTest, AToolThatIsUsedUpSaysSoWhenTappedOrDragged) {
  CleaningTool* duster = SceneObject::Find("Tool01Mask")->GetComponentInChildren<CleaningTool>();
  ASSERT_NE(duster, nullptr);
  hands().Tap(duster->object());
  EXPECT_EQ(Errors(), 0) << "a tap on a working tool is not refused";
  EXPECT_FALSE(note->showing());

  // Uses up the duster with one cobweb a pass; the count is read once, before the first drop
  // lowers it.
  for (int left = RoomScene::ToolActionsLeft[0]; left > 0; --left) {
    // Looked up anew each pass, as the previous cobweb has been cleaned.
    SceneObject* cobweb = Find("Cobweb");
    ASSERT_NE(cobweb, nullptr);
    hands().DragTo(duster->object(), cobweb->position(), 0);
    for (int i = 0; i < 600 && CleaningTool::activeToolNo != 0; ++i) Frames(1);
    // Lets the cleaning finish before the next lookup.
    Seconds(1.5);
  }
  ASSERT_TRUE(duster->usedUp());
  hands().Tap(duster->object());
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(note->message(), "All the dust is gone");
  // Gives the first message time to fade before the drag.
  Seconds(2.5);
  hands().DragTo(duster->object(), {0, 0, 0}, 0);
  // The total rises from 1 to 2, so a whole drag is refused once, not at both press and release.
  EXPECT_EQ(Errors(), 2);
  EXPECT_EQ(note->message(), "All the dust is gone");
}
}  // namespace
