// Carrying objects: picking up, the drop rules, landing and going back.
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Glow.h"
#include "game/interaction/Item.h"
#include "game/interaction/Tutorial.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "tests/game/interaction/ItemFixture.h"

namespace {

// Adds a start anchor to the item fixture and places carried objects on it. A test sets the end
// anchor or holder, drags with the hands, lets the glide settle and then reads the parent, the
// sounds and the reports of finished tasks.
class ItemDragTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    start = Anchor("A1", {-2, -1, 0});
  }
  // A carried object resting on "A1".
  Item* Carried(const std::string& name, ItemActionType action = ItemActionType::move) {
    Item* item = MakeItem(name, action, start);
    // Gives the new object a frame of its own before a test touches it.
    Frames(1);
    return item;
  }
  // Long enough for any landing or return glide and its linger to end.
  void Settle() { Seconds(1); }

  SceneObject* start = nullptr;
};

struct SnapCase {
  float distance;
  bool lands;
};

class ItemSnapTest : public ItemDragTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ItemSnapTest, LandsOnlyCloserThanTheSnapDistance) {
  const SnapCase c = GetParam();
  // The object is dropped at the origin and the anchor stands on the x axis, so the case's
  // distance is exactly the gap between them.
  SceneObject* end = Anchor("E1", {c.distance, 0, 0});
  Item* book = Carried("Book");
  book->EndPosition = end;

  hands->DragTo(book->object(), {0, 0, 0});
  Settle();

  if (c.lands) {
    EXPECT_EQ(book->object().parent(), end);
    EXPECT_EQ(book->object().localPosition(), Vec3());
    ASSERT_EQ(Reports().size(), 1u);
    // The report carries the anchor's position, not the point where the finger let go.
    EXPECT_EQ(Reports()[0].position, end->position());
    EXPECT_EQ(ErrorSounds(), 0);
    EXPECT_TRUE(book->taskCompleted());
    // A landed object and its collider are switched off, so it can't be picked up again.
    EXPECT_FALSE(book->enabled());
    EXPECT_FALSE(book->GetComponent<Collider2D>()->enabled());
  } else {
    EXPECT_EQ(book->object().parent(), start);
    EXPECT_EQ(book->object().position(), book->StartPosition);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(ErrorSounds(), 1);
    EXPECT_FALSE(book->taskCompleted());
  }
}

// The first two cases close in on the limit: a gap of 1.12 lands and 1.13 does not. The others are
// an exact hit and a clear miss.
INSTANTIATE_TEST_SUITE_P(Distances, ItemSnapTest,
                         ::testing::Values(SnapCase{1.12f, true}, SnapCase{1.13f, false}, SnapCase{0, true},
                                           SnapCase{3, false}));

TEST_F(ItemDragTest, PickUpClicksLiftsTheObjectAboveTheRoomAndHighlightsIt) {
  Item* book = MakeItem("Book", ItemActionType::move, start);
  auto* renderer = book->GetComponent<SpriteRenderer>();
  // An order other than the default, so that the check after the drop can tell a restored value
  // from a reset one.
  renderer->setSortingOrder(3);
  Frames(1);

  hands->CarryTo(book->object(), {1, 1, 0});
  EXPECT_TRUE(book->dragging());
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_EQ(renderer->sortingLayerName(), "MOVE");
  EXPECT_EQ(renderer->sortingOrder(), Item::kDraggedSortingOrder);
  EXPECT_EQ(book->object().position(), Vec3(1, 1, 0));
  // No depth in the offset means that dragging moves the object in x and y only.
  EXPECT_EQ(book->dragOffset().z, 0);
  EXPECT_EQ(glow->GetComponent<Glow>()->ActiveItem.get(), &book->object());
  // It stays under its start anchor until it lands.
  EXPECT_EQ(book->object().parent(), start);

  // The book has no end anchor here, so it goes back, and the layer, the order and the glow must
  // all return to what they were.
  hands->Release(Camera::WorldToScreen({1, 1, 0}));
  Settle();
  EXPECT_EQ(renderer->sortingLayerName(), "Default");
  EXPECT_EQ(renderer->sortingOrder(), 3);
  EXPECT_EQ(glow->GetComponent<Glow>()->ActiveItem.get(), nullptr);
}

TEST_F(ItemDragTest, GoingBackTakesTenGlideStepsAndThenTheObjectCanBeCarriedAgain) {
  Item* book = Carried("Book");
  book->EndPosition = Anchor("E1", {5, 0, 0});
  hands->DragTo(book->object(), {2, 2, 0});
  // Ten waits of 0.02 s, 0.2 s in all: twelve frames at 60 frames a second.
  Frames(11);
  EXPECT_TRUE(book->movingBack());
  Frames(1);
  EXPECT_FALSE(book->movingBack());
  EXPECT_EQ(book->object().position(), book->StartPosition);

  // Half a unit from the anchor, so this drop lands. The one error sound counted below is from the
  // first drop.
  hands->DragTo(book->object(), {5, 0.5f, 0});
  Settle();
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_EQ(ErrorSounds(), 1);
}

TEST_F(ItemDragTest, LandingTakesTenGlideStepsThenLingers) {
  SceneObject* end = Anchor("E1", {0, 0, 0});
  Item* book = Carried("Book");
  book->EndPosition = end;
  book->endRotation = 30;
  book->endScaleFactor = 0.5f;
  book->object().setLocalScale({2, 2, 1});
  // The anchor gets a scale of its own so that its reset to 1 on landing can be seen. The object
  // ends at its scale times the factor: 2 * 0.5 = 1 in x and y, and 1 * 0.5 in z.
  end->setLocalScale({3, 3, 1});

  hands->DragTo(book->object(), {0.5f, 0, 0});
  // Both flags are set by the drop itself, before the glide has ended.
  EXPECT_TRUE(Item::bCleaning);
  EXPECT_TRUE(RoomScene::bTaskAnim);
  // Ten waits of 0.02 s, 0.2 s in all: twelve frames at 60 frames a second.
  Frames(11);
  EXPECT_TRUE(Reports().empty());
  Frames(1);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(end->localScale(), Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(book->object().rotation(), 30);
  EXPECT_EQ(book->object().localScale(), Vec3(1, 1, 0.5f));
  // The linger is 30 frames, half a second: the flag still holds after 29 and clears with the
  // next.
  Frames(29);
  EXPECT_TRUE(Item::bCleaning);
  Frames(1);
  EXPECT_FALSE(Item::bCleaning);
}

TEST_F(ItemDragTest, ObjectsThatAreNotCarriedOnlyClick) {
  for (ItemActionType action : {ItemActionType::rotate, ItemActionType::clean, ItemActionType::changeSprite}) {
    Item* item = Carried("Still", action);
    // The sound count runs on through the loop, so each case compares with its own starting value.
    const int clicks = ClickSounds();
    hands->DragTo(item->object(), {2, 2, 0});
    Settle();
    EXPECT_EQ(ClickSounds(), clicks + 1) << static_cast<int>(action);
    EXPECT_EQ(item->object().position(), item->StartPosition);
    EXPECT_FALSE(item->dragging());
    EXPECT_EQ(ErrorSounds(), 0);
    // Clears the anchor, so that the next object is not pressed through one lying in the same
    // place.
    SceneObject::Destroy(&item->object());
    Frames(1);
  }
}

TEST_F(ItemDragTest, TheTopLeftCornerHoldsTheObjectWhileRightAndDownAreFree) {
  Item* book = Carried("Book");
  // The target is beyond both borders at once, 3 units to the left and 2 above, and each axis is
  // held at its own border.
  hands->CarryTo(book->object(), {kLeftBorder - 3, kTopBorder + 2, 0});
  EXPECT_EQ(book->object().position(), Vec3(kLeftBorder, kTopBorder, 0));
  // Back inside, then far right and down: nothing holds it.
  Vec2 finger = Camera::WorldToScreen({0, 0, 0});
  // Screen y grows upwards, so -800 moves the finger down.
  hands->MoveTo(finger + Vec2(1500, -800));
  const Vec3 free = book->object().position();
  EXPECT_GT(free.x, kLeftBorder + 10);
  EXPECT_LT(free.y, -5);
  hands->Release(finger + Vec2(1500, -800));
}

TEST_F(ItemDragTest, TheTrashTakesADisposedObjectOnceAndItCannotBePickedUpWhileItFades) {
  Trash({3, 3, 0});
  Item* apple = Carried("Apple", ItemActionType::dispose);
  // Dropped a little off the trash's centre. The report further down gives this drop point, unlike
  // a landing, which reports its anchor.
  hands->DragTo(apple->object(), {3.25f, 3.25f, 0});
  EXPECT_TRUE(apple->taskCompleted());
  // The task counts as completed on the drop, before the fade, and that is what makes the second
  // press silent.
  const int clicks = ClickSounds();
  hands->DragTo(apple->object(), {0, 0, 0});
  EXPECT_EQ(ClickSounds(), clicks);
  EXPECT_FALSE(apple->dragging());

  // Four fade steps of 0.05 s, then the report; removed half a second later.
  Seconds(0.25);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].position, Vec3(3.25f, 3.25f, 0));
  // Taken while the object still exists; the raw pointer must not be used after the removal.
  Ref<SceneObject> gone = &apple->object();
  Seconds(0.55);
  EXPECT_FALSE(gone);
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(ItemDragTest, ADisposedObjectAwayFromTheTrashGoesBack) {
  Trash({3, 3, 0});
  // Another layer's collider at the drop point is no trash.
  Anchor("Shelf", {0, 0, 0})->AddComponent<BoxCollider2D>();
  Item* apple = Carried("Apple", ItemActionType::dispose);
  hands->DragTo(apple->object(), {0, 0, 0});
  Settle();
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(apple->object().position(), apple->StartPosition);
  EXPECT_FALSE(apple->taskCompleted());
  EXPECT_TRUE(Reports().empty());
}

// Two interchangeable objects, each one's end anchor the other's alternative.
class ItemAlternativesTest : public ItemDragTest {
 protected:
  void SetUp() override {
    ItemDragTest::SetUp();
    e2 = Anchor("E2", {0, 0, 0});
    e3 = Anchor("E3", {4, 0, 0});
    first = Carried("Cactus");
    first->EndPosition = e2;
    first->alternativeEndPositions = {e3};
    first->alternativePrefabsName = "Cactus_E3";
    second = MakeItem("Cactus", ItemActionType::move, Anchor("A2", {-2, 2, 0}));
    second->EndPosition = e3;
    second->alternativeEndPositions = {e2};
    // The names are separated by semicolons. The leading one makes an empty entry, which must not
    // shift the name chosen for the first alternative.
    second->alternativePrefabsName = ";Cactus_E2";
    Frames(1);
    // Every test of this fixture starts with the first object already on E3, so one report is in
    // and the second object's own anchor is taken.
    hands->DragTo(first->object(), {4.25f, 0, 0});
    Settle();
  }
  SceneObject* e2 = nullptr;
  SceneObject* e3 = nullptr;
  Item* first = nullptr;
  Item* second = nullptr;
};

TEST_F(ItemAlternativesTest, TheFirstLandsOnItsAlternativeAndRecordsWhichOne) {
  EXPECT_EQ(first->object().parent(), e3);
  // Landing on an alternative makes it the object's end anchor, so later reads of EndPosition give
  // the place really used.
  EXPECT_EQ(first->EndPosition.get(), e3);
  EXPECT_EQ(first->selectedAltPrefabName, "Cactus_E3");
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ItemAlternativesTest, TheSecondLandsOnTheFreeAlternative) {
  // The second object's own anchor is taken, but E2 is still free because the first went to its
  // alternative.
  hands->DragTo(second->object(), {0.25f, 0, 0});
  Settle();
  EXPECT_EQ(second->object().parent(), e2);
  EXPECT_EQ(second->selectedAltPrefabName, "Cactus_E2");
  EXPECT_EQ(Reports().size(), 2u);
  EXPECT_EQ(ErrorSounds(), 0);
}

TEST_F(ItemAlternativesTest, TheSecondIsRefusedOnceByItsTakenOwnAnchor) {
  // Close to the taken E3 and far from E2, so no free anchor is within reach. The refusal sounds
  // once, though the object has two anchors to check, and its end anchor stays as it was.
  hands->DragTo(second->object(), {3.75f, 0, 0});
  Settle();
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(second->object().position(), second->StartPosition);
  EXPECT_EQ(second->selectedAltPrefabName, "");
  EXPECT_EQ(second->EndPosition.get(), e3);
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ItemDragTest, AHolderThatIsGoneRefusesItsContentsEvenOnAFreeAnchor) {
  SceneObject* end = Anchor("E1", {0, 0, 0});
  SceneObject* drawer = SceneObject::Create("Drawer");
  Item* sock = Carried("Sock1");
  sock->EndPosition = end;
  // The holder is given by name, so the object learns that it is gone only by looking for it.
  sock->itemHolder = "Drawer";
  SceneObject::Destroy(drawer);
  Frames(1);

  // An exact hit on a free anchor, so the missing holder is the only reason for the refusal.
  hands->DragTo(sock->object(), {0, 0, 0});
  Settle();
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(sock->object().parent(), start);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ItemDragTest, ALandedObjectThatGoesWithItsHolderLiesInsideIt) {
  SceneObject* end = Anchor("E1", {0, 0, 0});
  Item* drawer = MakeItem("Drawer", ItemActionType::eraseSprite, Anchor("A9", {5, 3, 0}));
  // Starts with an entry, so the test shows that landed names are added at the end and do not
  // replace the list.
  drawer->ContainingItemsList = "Shirt;";
  for (bool goesWithHolder : {false, true}) {
    Item* sock = Carried("Sock1");
    sock->EndPosition = end;
    sock->itemHolder = "Drawer";
    sock->destroyWithItemHolder = goesWithHolder;
    hands->DragTo(sock->object(), {0, 0, 0});
    Settle();
    // The name goes on the holder's list in both cases; only the parent differs. The object keeps
    // the anchor's position even when it hangs under the drawer at (5, 3).
    EXPECT_EQ(sock->object().parent(), goesWithHolder ? &drawer->object() : end);
    EXPECT_EQ(sock->object().position(), end->position());
    // Frees the anchor for the second round.
    if (!goesWithHolder) SceneObject::Destroy(&sock->object());
    Frames(1);
  }
  EXPECT_EQ(drawer->ContainingItemsList, "Shirt;Sock1;Sock1;");
}

TEST_F(ItemDragTest, APlacedFormReplacesTheObjectAndCanGoWithTheHolder) {
  AddFormTemplate("Items/Room1/Pillow_B");
  SceneObject* end = Anchor("E1", {0, 0, 0});
  Item* cupboard = MakeItem("Cupboard_A", ItemActionType::changeSprite, Anchor("A9", {5, 3, 0}));
  Item* pillow = Carried("Pillow_A", ItemActionType::moveAndChangeSprite);
  pillow->EndPosition = end;
  pillow->itemHolder = "Cupboard_A";
  pillow->destroyWithItemHolder = true;
  // The new form takes the dragged object's scale times this factor: (4, 2, 1) becomes (2, 1,
  // 0.5).
  pillow->endScaleFactor = 0.5f;
  pillow->endRotation = 90;
  pillow->object().setLocalScale({4, 2, 1});
  // Must be taken before the drop, because the dragged object is destroyed when its placed form
  // appears.
  Ref<SceneObject> dragged = &pillow->object();

  hands->DragTo(pillow->object(), {0.5f, 0.5f, 0});
  Seconds(0.4);
  EXPECT_FALSE(dragged);
  SceneObject* form = cupboard->object().FindChild("Pillow_B");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->position(), end->position());
  EXPECT_EQ(form->lossyScale(), Vec3(2, 1, 0.5f));
  EXPECT_FLOAT_EQ(form->rotation(), 90);
  EXPECT_FALSE(form->GetComponent<Item>()->enabled());
  EXPECT_FALSE(form->GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(cupboard->ContainingItemsList, "Pillow_B;");
  EXPECT_EQ(Reports().size(), 1u);
  // A replaced object does not linger: the flag is clear at 0.4 s, while a plain landing holds it
  // for 0.2 + 0.5 = 0.7 s.
  EXPECT_FALSE(Item::bCleaning);
}

TEST_F(ItemDragTest, APlacedFormOnAnAlternativeComesFromThatAlternativesTemplate) {
  AddFormTemplate("Items/Room1/Vase_Left");
  SceneObject* own = Anchor("E1", {0, 0, 0});
  SceneObject* left = Anchor("E2", {-4, 0, 0});
  Item* vase = Carried("Vase_A", ItemActionType::moveAndChangeSprite);
  vase->EndPosition = own;
  vase->alternativeEndPositions = {left};
  vase->alternativePrefabsName = "Vase_Left";
  hands->DragTo(vase->object(), {-4, 0.5f, 0});
  Seconds(0.4);
  EXPECT_NE(left->FindChild("Vase_Left"), nullptr);
  // The object's own anchor stays empty, so the form was not placed in both spots.
  EXPECT_EQ(own->childCount(), 0);
}

TEST_F(ItemDragTest, TheLastTaskPausesTheRoomAsItsGlideStarts) {
  GameData::TotalTasks = 2;
  // One task is left, so this landing is the last. The pause starts with the drop, while the task
  // is reported only when the glide ends.
  GameData::CompletedTasks = 1;
  SceneObject* end = Anchor("E1", {0, 0, 0});
  Item* book = Carried("Book");
  book->EndPosition = end;
  Item* other = MakeItem("Other", ItemActionType::move, Anchor("A2", {-4, 2, 0}));
  Frames(1);

  hands->DragTo(book->object(), {0, 0, 0});
  EXPECT_TRUE(RoomScene::bPause);
  EXPECT_TRUE(Reports().empty());
  const int clicks = ClickSounds();
  // The second object is refused without a click, so nothing new can be picked up during the final
  // glide.
  hands->DragTo(other->object(), {1, 1, 0});
  EXPECT_EQ(ClickSounds(), clicks);
  EXPECT_EQ(other->object().position(), other->StartPosition);
}

TEST_F(ItemDragTest, TimeRunningOutDuringADragSendsTheObjectBackAndIgnoresTheDrop) {
  SceneObject* end = Anchor("E1", {0, 0, 0});
  Item* book = Carried("Book");
  book->EndPosition = end;
  const Vec2 finger = hands->CarryTo(book->object(), {0, 0, 0});
  GameData::bOutOfTime = true;
  Frames(1);
  EXPECT_FALSE(book->dragging());
  EXPECT_TRUE(book->movingBack());
  // The finger lets go right over the free anchor, where a live drag would land. Going back is
  // silent here because no drop was judged.
  hands->Release(finger);
  Settle();
  EXPECT_EQ(book->object().position(), book->StartPosition);
  EXPECT_EQ(book->object().parent(), start);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(ErrorSounds(), 0);
}

// Whatever else holds the room, a pick-up is ignored without a sound.
struct GateCase {
  // Also used as the name of the generated test, so it may hold only letters, digits and
  // underscores.
  const char* what;
  // A plain function pointer, so the lambdas given here can't capture anything and only change
  // static state.
  void (*set)();
};

class ItemGateTest : public ItemDragTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ItemGateTest, PickUpIsIgnoredSilently) {
  Item* book = Carried("Book");
  // The hold begins after the object is set up, so it affects the pick-up and nothing before it.
  GetParam().set();
  hands->DragTo(book->object(), {1, 1, 0});
  Settle();
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_EQ(ErrorSounds(), 0);
  EXPECT_FALSE(book->dragging());
  EXPECT_EQ(book->object().position(), book->StartPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ItemGateTest,
    ::testing::Values(GateCase{"paused", [] { RoomScene::bPause = true; }},
                      GateCase{"toolInUse", [] { CleaningTool::activeToolNo = 2; }},
                      GateCase{"popupOpen", [] { MenuManager::activeMenu = "PopUpPause"; }},
                      GateCase{"outOfTime", [] { GameData::bOutOfTime = true; }},
                      GateCase{"tutorialWantsAnotherStep", [] {
                                 Tutorial::bTutorial = true;
                                 Tutorial::TutorialPhase = 4;
                               }}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.what); });

TEST_F(ItemDragTest, TheTutorialLetsOnlyItsOneObjectBeCarriedAndStepsOnWhenItLands) {
  SceneObject* tutorialObject = SceneObject::Create("Tutorial");
  auto* tutorial = tutorialObject->AddComponent<Tutorial>();
  tutorial->setEnabled(false);  // only its references take part here
  Tutorial::Instance = tutorial;
  Tutorial::bTutorial = true;
  Tutorial::TutorialPhase = 7;
  SceneObject* f3Start = Anchor("A5", {-2, 2, 0});
  // The tutorial picks its object by the anchor it rests on: the book lies on this one and the pen
  // does not.
  tutorial->F3Start = f3Start;
  Item* shown = MakeItem("Book", ItemActionType::move, f3Start);
  shown->EndPosition = Anchor("E1", {0, 0, 0});
  Item* other = Carried("Pen");
  Frames(1);

  hands->DragTo(other->object(), {1, 1, 0});
  Settle();
  EXPECT_EQ(ClickSounds(), 0);
  hands->DragTo(shown->object(), {0, 0, 0});
  // The phase moves on with the drop, before the glide ends and the task is reported.
  EXPECT_EQ(Tutorial::TutorialPhase, 8);
  Settle();
  EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
