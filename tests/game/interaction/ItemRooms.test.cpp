// Items in the real rooms, played with touches: the pairs, containers, trash,
// borders and a tool's dirt as the shipped catalogue and scene lay them out.
#include <memory>
#include <string>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/list/Camera.h"
#include "tests/game/interaction/ItemHands.h"
#include "tests/support/GameHarness.h"

namespace {

// Enter has to run first in a test, since it sets the path prefix and the hands that the other
// helpers use.
class ItemRoomTest : public GameHarness {
 protected:
  // The room in play, the tutorial seen in an earlier visit.
  void Enter(int room) {
    Boot();
    Preferences::SetInt("TUTORIAL", 1);
    RoomScene::selectedRoom = room;
    ASSERT_TRUE(Load("Room"));
    // Gives the room time to come into play, which the next check confirms; items ignore taps
    // while it is paused.
    Seconds(2.1);
    ASSERT_FALSE(RoomScene::bPause);
    // Anchors are looked up by full path, so "E2" in room 3 becomes "ImageBG/Room3/E2" and can't
    // be mistaken for another room's.
    group = "ImageBG/Room" + std::to_string(room) + "/";
    hands = std::make_unique<ItemHands>([this] { Frames(1); }, runtime->frameSeconds());
  }
  SceneObject* Anchor(const std::string& name) { return Find(group + name); }
  // The object resting on a start anchor.
  SceneObject* On(const std::string& startAnchor) {
    // A missing or empty anchor gives null, which ItemOf passes on and PlaceOn reports as a failed
    // assertion.
    SceneObject* anchor = Anchor(startAnchor);
    return anchor && anchor->childCount() > 0 ? anchor->child(0) : nullptr;
  }
  static Item* ItemOf(SceneObject* o) { return o ? o->GetComponent<Item>() : nullptr; }
  // Carries the object onto the anchor and waits for the landing.
  void PlaceOn(SceneObject* object, const std::string& endAnchor) {
    ASSERT_NE(object, nullptr);
    ASSERT_NE(Anchor(endAnchor), nullptr) << endAnchor;
    // Aims at the anchor's exact centre, so the snap distance plays no part in these placements.
    hands->DragTo(*object, Anchor(endAnchor)->position());
    Seconds(0.6);
  }
  int Completed() { return Static("GameData.CompletedTasks").get<int>(); }
  int ErrorSounds() { return runtime->mixer().startCount("Sounds/Error"); }

  std::string group;
  std::unique_ptr<ItemHands> hands;
};

// Either cactus may take either anchor, but a taken anchor refuses the second one even when it is
// that item's own EndPosition.
TEST_F(ItemRoomTest, Room3sCactusPairTakesEachOthersPlaces) {
  Enter(3);
  SceneObject* first = On("A14");
  SceneObject* second = On("A15");
  ASSERT_EQ(ItemOf(first)->EndPosition->name(), "E2");
  ASSERT_EQ(ItemOf(second)->EndPosition->name(), "E3");
  const Vec3 e2 = Anchor("E2")->position(), e3 = Anchor("E3")->position();
  // Drops a little off each anchor, on the side away from the other one.
  const Vec3 away = (e3 - e2) * (0.3f / Vec3::Distance(e2, e3));
  // The drop must be out of snapping reach of the free anchor, or the item could land there
  // instead of being refused. With anchors 1 unit apart, it would be 0.3 from E3 and 1.3 from E2.
  ASSERT_GT(Vec3::Distance(e3 + away, e2), Item::kDefaultSnapItemOffset);

  // The first cactus goes to its partner's anchor, not its own E2.
  PlaceOn(first, "E3");
  EXPECT_EQ(first->parent(), Anchor("E3"));
  EXPECT_EQ(ItemOf(first)->selectedAltPrefabName, "Cactus");
  EXPECT_EQ(Completed(), 1);

  // Its own anchor is taken now: one error, and it goes home.
  const Vec3 home = second->position();
  hands->DragTo(*second, e3 + away);
  Seconds(0.6);
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(second->position(), home);
  EXPECT_EQ(Completed(), 1);

  // Minus `away` points from E2 to the side opposite E3, so the free anchor is the near one this
  // time.
  hands->DragTo(*second, e2 - away);
  Seconds(0.6);
  EXPECT_EQ(second->parent(), Anchor("E2"));
  EXPECT_EQ(Completed(), 2);
  EXPECT_EQ(ErrorSounds(), 1);
}

TEST_F(ItemRoomTest, Room3sDoorRefusesUntilCupsAndPlateAreInThenChangesAndGoesWithThem) {
  Enter(3);
  SceneObject* door = On("A19");
  ASSERT_EQ(door->name(), "Door_A");
  hands->Tap(*door);
  EXPECT_EQ(ErrorSounds(), 1);

  PlaceOn(On("A13"), "E1");  // Cup
  PlaceOn(On("A21"), "E8");  // Cup2_A, placed as Cup2_B
  // The record holds the names of the placed forms in the order they went in, each followed by
  // ";", so Cup2_A appears as Cup2_B.
  EXPECT_EQ(ItemOf(door)->ContainingItemsList, "Cup;Cup2_B;");
  hands->Tap(*door);
  EXPECT_EQ(ErrorSounds(), 2);
  // Two placements count as two tasks; the refused taps add nothing.
  EXPECT_EQ(Completed(), 2);
  EXPECT_EQ(Anchor("E6")->childCount(), 0);

  PlaceOn(On("A22"), "E9");  // Plate_A, placed as Plate_B
  // These references turn false when their objects are destroyed, which a raw pointer couldn't
  // show.
  const Ref<SceneObject> doorObject = door;
  const Ref<SceneObject> cup = door->FindChild("Cup");
  ASSERT_TRUE(cup);
  hands->Tap(*door);
  // Three placements and the door itself. The door counts at the tap, while its old object is
  // still waiting to be removed.
  EXPECT_EQ(Completed(), 4);
  ASSERT_EQ(Anchor("E6")->childCount(), 1);
  EXPECT_EQ(Anchor("E6")->child(0)->name(), "Door_B");
  Seconds(0.6);
  EXPECT_FALSE(doorObject);
  EXPECT_FALSE(cup);
  EXPECT_EQ(ErrorSounds(), 2);
}

TEST_F(ItemRoomTest, Room1sDrawerRefusesUntilTheFiveClothesAreInThenFadesWithThem) {
  Enter(1);
  SceneObject* drawer = On("A11");
  ASSERT_EQ(drawer->name(), "Drawer");
  hands->Tap(*drawer);
  EXPECT_EQ(ErrorSounds(), 1);

  const std::pair<const char*, const char*> clothes[] = {
      {"Sweater", "E1"}, {"Benkica", "E4"}, {"Sock2", "E10"}, {"Sock1", "E11"}, {"Shorts", "E3"}};
  for (const auto& [cloth, end] : clothes) {
    PlaceOn(Find(cloth), end);
    // Each cloth becomes a child of the drawer under its own name, which is what the drawer needs
    // in order to open.
    EXPECT_NE(drawer->FindChild(cloth), nullptr) << cloth;
  }
  EXPECT_EQ(Completed(), 5);

  const Ref<SceneObject> drawerObject = drawer;
  const Ref<SceneObject> sock = drawer->FindChild("Sock1");
  hands->Tap(*drawer);
  EXPECT_EQ(ErrorSounds(), 1);
  // The drawer's own task counts only when its fade ends, about 1 s after the tap: still 5 at 0.95
  // s, 6 at 1.05 s. The objects last about half a second more and are gone by 1.6 s.
  Seconds(0.95);
  EXPECT_EQ(Completed(), 5);
  Seconds(0.1);
  EXPECT_EQ(Completed(), 6);
  Seconds(0.55);
  EXPECT_FALSE(drawerObject);
  EXPECT_FALSE(sock);
}

TEST_F(ItemRoomTest, TheTrashTakesABadAppleOnce) {
  Enter(3);
  SceneObject* apple = On("A7");
  ASSERT_EQ(apple->name(), "AppleBad");
  const Ref<SceneObject> appleObject = apple;
  // The trash is a plain drop target found by path, so this uses DragTo directly rather than
  // PlaceOn, which takes an end anchor.
  hands->DragTo(*apple, Find(group + "Trash")->position());
  Seconds(1);
  EXPECT_EQ(Completed(), 1);
  EXPECT_FALSE(appleObject);
  EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(ItemRoomTest, DraggingIntoTheTopLeftCornerStopsAtTheBorders) {
  Enter(3);
  SceneObject* vinegar = On("A16");
  const SceneObject* border = Find("TopLeftBorder");
  ASSERT_NE(border, nullptr);
  EXPECT_FLOAT_EQ(Item::LeftBorder, border->position().x);
  EXPECT_FLOAT_EQ(Item::TopBorder, border->position().y);
  // The target is far past both borders, so x and y are each held at their limit while the finger
  // goes on.
  const Vec2 finger = hands->CarryTo(*vinegar, {-30, 30, 0});
  EXPECT_NEAR(vinegar->position().x, Item::LeftBorder, 1e-5);
  EXPECT_NEAR(vinegar->position().y, Item::TopBorder, 1e-5);
  // Released where the finger already is, so letting go adds no movement. No anchor takes the item
  // and it returns to its start.
  hands->Release(finger);
  Seconds(0.6);
  EXPECT_EQ(vinegar->position(), ItemOf(vinegar)->StartPosition);
}

TEST_F(ItemRoomTest, DirtUnderTheBrushReportsAboutOnePointThreeSecondsAfterTheDropAndTheRoomSettles) {
  Enter(3);
  SceneObject* dirt = On("A3");
  ASSERT_EQ(dirt->name(), "Dirt");
  SceneObject* brush = Find("Tool02Mask")->child(0);
  ASSERT_NE(brush->GetComponent<CleaningTool>(), nullptr);

  // The tool follows the finger at its drag-start offset, with nothing above the finger.
  const Vec2 press = InputDriver::ScreenPointOf(*brush);
  const Vec2 dragStart = press + Vec2(0, ItemHands::kDragStartPx);
  const Vec3 offset = brush->position() - Camera::ScreenToWorld(dragStart, 0);
  const Vec2 finger = Camera::WorldToScreen(dirt->position() - Vec3(offset.x, offset.y, 0));
  hands->Press(press);
  hands->MoveTo(dragStart);
  hands->MoveTo(finger);
  hands->Release(finger);
  // The room is held from the frame of the drop, well before the task is counted.
  EXPECT_TRUE(RoomScene::bTaskAnim);

  // Timed from the release: nothing is counted at 1.25 s, one task at 1.35 s.
  Seconds(1.25);
  EXPECT_EQ(Completed(), 0);
  Seconds(0.1);
  EXPECT_EQ(Completed(), 1);
  // Counting the task doesn't free the room yet; the flags are checked again after the closing
  // animation has had time to end.
  EXPECT_TRUE(RoomScene::bTaskAnim);
  Seconds(4);
  EXPECT_FALSE(RoomScene::bTaskAnim);
  EXPECT_FALSE(Item::bCleaning);
  EXPECT_FALSE(CleaningTool::bCleaning);
}

}  // namespace
