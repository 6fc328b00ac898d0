// Objects that finish in place: turned, changed into their after-state form,
// erased, or faded by a cleaning tool.
#include <cmath>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/interaction/Tutorial.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/list/SpriteRenderer.h"
#include "tests/game/interaction/ItemFixture.h"

namespace {

// The angle folded into (-180, 180].
float Folded(float degrees) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 190
  // becomes -170, -180 becomes 180 and 540 becomes 180.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

class ItemStatesTest : public ItemTest {
 protected:
  // Gives each item its own numbered anchor, "A1", "A2" and so on, and steps a frame so the item
  // has been through one before it is touched.
  Item* Placed(const std::string& name, ItemActionType action, Vec3 at) {
    Item* item = MakeItem(name, action, Anchor("A" + std::to_string(++anchors), at));
    Frames(1);
    return item;
  }
  static SceneObject* PutInside(Item* holder, const std::string& name) {
    SceneObject* inside = SceneObject::Create(name, &holder->object());
    // Red, so a test can tell when the contents take over their holder's colour: green rises from
    // 0 to 1.
    inside->AddComponent<SpriteRenderer>()->setColor({1, 0, 0, 1});
    return inside;
  }
  int anchors = 0;
};

// A door one name short of opening: "Plate_B;" is missing from the record. Tests append it to let
// the door change.
class ItemDoorTest : public ItemStatesTest {
 protected:
  void SetUp() override {
    ItemStatesTest::SetUp();
    // Matches the Room3 folder in the template's path below.
    RoomScene::selectedRoom = 3;
    AddFormTemplate("Items/Room3/Door_B");
    end = Anchor("E5", {2, 2, 0});
    // Not 1, so the test can see the scale being reset when the form is placed.
    end->setLocalScale({2, 2, 1});
    door = Placed("Door_A", ItemActionType::changeSprite, {-1, 1, 0});
    door->EndPosition = end;
    door->DepnedentItemsList = "Cup;Cup2_B;Plate_B";
    door->ContainingItemsList = "Cup;Cup2_B;";
    cup = PutInside(door, "Cup");
  }
  SceneObject* end = nullptr;
  Item* door = nullptr;
  SceneObject* cup = nullptr;
};

TEST_F(ItemDoorTest, RefusesUntilEverythingIsInsideAndCanBeTappedAgain) {
  hands->Tap(door->object());
  // The second tap must bring a second error, which shows that a refusal leaves the door open to
  // taps and doesn't mark it as done.
  hands->Tap(door->object());
  EXPECT_EQ(ErrorSounds(), 2);
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_EQ(end->childCount(), 0);
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(door->taskCompleted());
  EXPECT_TRUE(door->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(Log::Contains("name: Door_A"));
}

TEST_F(ItemDoorTest, OnceFilledTheFormAppearsAtTheEndAnchorAndTheDoorGoesWithItsContents) {
  // The record alone decides here: just the cup is a real child, yet the door opens. The drawer
  // below works the other way and needs the children themselves.
  door->ContainingItemsList += "Plate_B;";
  Ref<SceneObject> doorObject = &door->object();
  Ref<SceneObject> inside = cup;
  hands->Tap(door->object());

  SceneObject* form = end->FindChild("Door_B");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(end->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(form->localPosition(), Vec3());
  EXPECT_FALSE(form->GetComponent<Item>()->enabled());
  EXPECT_FALSE(form->GetComponent<Collider2D>()->enabled());
  ASSERT_EQ(Reports().size(), 1u);
  // The report carries the door's own place, (-1, 1), not the end anchor at (2, 2) where the form
  // appears.
  EXPECT_EQ(Reports()[0].position, Vec3(-1, 1, 0));
  EXPECT_EQ(ClickSounds(), 1);
  // The old sprite is hidden at once, but its object stays for about half a second: still there at
  // 0.45 s, gone at 0.55 s.
  EXPECT_FALSE(door->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(RoomScene::bTaskAnim);
  EXPECT_TRUE(Item::bCleaning);

  Seconds(0.45);
  EXPECT_TRUE(doorObject);
  Seconds(0.1);
  EXPECT_FALSE(doorObject);
  EXPECT_FALSE(inside);
  EXPECT_FALSE(Item::bCleaning);
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ItemDoorTest, AfterTheDoorIsGoneWhatBelongsInItIsRefused) {
  door->ContainingItemsList += "Plate_B;";
  hands->Tap(door->object());
  // Long enough for the door to be destroyed, so the plate's holder can no longer be found by
  // name.
  Seconds(0.6);
  SceneObject* shelf = Anchor("E7", {-4, -2, 0});
  Item* plate = Placed("Plate_A", ItemActionType::moveAndChangeSprite, {-4, 0, 0});
  plate->EndPosition = shelf;
  plate->itemHolder = "Door_A";
  // Dropped right on its own free anchor, so the refusal comes from the missing holder and not
  // from the distance. The one report counted below is the door's.
  hands->DragTo(plate->object(), {-4, -2, 0});
  Seconds(0.5);
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_EQ(Reports().size(), 1u);
}

// `needed` is the list of names an item waits for, separated by ";"; `recorded` is what has been
// put in so far, with ";" after each name.
struct DependencyCase {
  const char* needed;
  const char* recorded;
  bool accepted;
};

class ItemDependencyTest : public ItemStatesTest, public ::testing::WithParamInterface<DependencyCase> {};

// The record is searched for each name followed by ";", anywhere in it.
TEST_P(ItemDependencyTest, ChangesOnlyWhenEveryNameIsRecordedWithItsSeparator) {
  AddFormTemplate("Items/Room1/Box_B");
  Item* box = Placed("Box_A", ItemActionType::changeSprite, {0, 0, 0});
  box->EndPosition = Anchor("E1", {1, 0, 0});
  box->DepnedentItemsList = GetParam().needed;
  box->ContainingItemsList = GetParam().recorded;
  hands->Tap(box->object());
  EXPECT_EQ(Reports().size(), GetParam().accepted ? 1u : 0u);
  EXPECT_EQ(ErrorSounds(), GetParam().accepted ? 0 : 1);
}

// "OldSock1;" passes because it contains "Sock1;", while "Sock12;" and a bare "Sock1" don't
// contain it. Order doesn't matter, extra names do no harm, an empty name between separators
// doesn't block, and an empty list is met from the start.
INSTANTIATE_TEST_SUITE_P(Lists, ItemDependencyTest,
                         ::testing::Values(DependencyCase{"", "", true}, DependencyCase{"Sock1", "Sock1;", true},
                                           DependencyCase{"Sock1", "Shirt;Sock1;Hat;", true},
                                           DependencyCase{"Sock1", "OldSock1;", true},
                                           DependencyCase{"Sock1;;Hat", "Hat;Sock1;", true},
                                           DependencyCase{"Sock1", "Sock1", false},
                                           DependencyCase{"Sock1", "Sock12;", false},
                                           DependencyCase{"Sock1;Hat", "Sock1;", false}));

// Starts with one of the two needed clothes inside as a child, so it refuses until a test adds
// "Sock2".
class ItemDrawerTest : public ItemStatesTest {
 protected:
  void SetUp() override {
    ItemStatesTest::SetUp();
    drawer = Placed("Drawer", ItemActionType::eraseSprite, {1, -1, 0});
    drawer->DepnedentItemsList = "Sock1;Sock2";
    sock1 = PutInside(drawer, "Sock1");
  }
  Item* drawer = nullptr;
  SceneObject* sock1 = nullptr;
};

TEST_F(ItemDrawerTest, RefusesWhileAClothIsNotInside) {
  // Recorded is not enough: the cloth must lie inside as a child.
  drawer->ContainingItemsList = "Sock1;Sock2;";
  hands->Tap(drawer->object());
  // Longer than the whole fade, so a report that came late would still be caught.
  Seconds(1.5);
  EXPECT_EQ(ErrorSounds(), 1);
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(drawer->GetComponent<Collider2D>()->enabled());
}

TEST_F(ItemDrawerTest, FadesWithItsClothesOverOneSecondAndIsRemovedWithThemHalfASecondLater) {
  SceneObject* sock2 = PutInside(drawer, "Sock2");
  Ref<SceneObject> drawerObject = &drawer->object();
  Ref<SceneObject> cloth = sock2;
  hands->Tap(drawer->object());
  EXPECT_EQ(ClickSounds(), 1);
  EXPECT_TRUE(drawer->taskCompleted());
  EXPECT_FALSE(drawer->GetComponent<Collider2D>()->enabled());

  Seconds(0.1);
  const Color step = sock2->GetComponent<SpriteRenderer>()->color();
  EXPECT_EQ(step.g, 1);  // the clothes lose their tint and follow the drawer
  // One step has run after 0.1 s, taking 0.05 off the full alpha of 1.
  EXPECT_NEAR(step.a, 0.95f, 1e-6);
  EXPECT_EQ(sock1->GetComponent<SpriteRenderer>()->color(), drawer->GetComponent<SpriteRenderer>()->color());

  // Twenty steps of 0.05 s from the frame after the tap.
  Seconds(0.85);
  EXPECT_TRUE(Reports().empty());
  Seconds(0.1);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].position, Vec3(1, -1, 0));
  Seconds(0.45);
  EXPECT_TRUE(drawerObject);
  Seconds(0.1);
  EXPECT_FALSE(drawerObject);
  EXPECT_FALSE(cloth);
}

TEST_F(ItemStatesTest, ATurnTappedTwiceTurnsOnceTheShortWayAndReportsOnce) {
  Item* picture = Placed("Picture", ItemActionType::rotate, {0, 2, 0});
  // From 170 to -170 is 20 degrees through 180 but 340 through 0, so the path taken tells the two
  // ways apart.
  picture->startRotation = 170;
  picture->endRotation = -170;
  picture->object().setRotation(170);
  hands->Tap(picture->object());
  // Lands while the turn is running; it must neither restart it nor click again.
  hands->Tap(picture->object());
  EXPECT_TRUE(picture->rotated());
  EXPECT_EQ(ClickSounds(), 1);

  Seconds(0.15);
  // On the short way the folded angle stays beyond 170 on either side of 180; the long way would
  // bring it below.
  EXPECT_GT(std::fabs(Folded(picture->object().rotation())), 170);
  Seconds(0.3);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].position, Vec3(0, 2, 0));
  // Ends at endRotation exactly as given, not at the equal angle 190.
  EXPECT_EQ(picture->object().rotation(), -170);
  EXPECT_FALSE(picture->enabled());
  EXPECT_FALSE(picture->GetComponent<Collider2D>()->enabled());
  Seconds(1);
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_FALSE(Item::bCleaning);
}

TEST_F(ItemStatesTest, AFrameLongerThanTheTurnEndsItInOnePassAtTheEndAngle) {
  Item* picture = Placed("Picture", ItemActionType::rotate, {0, 2, 0});
  picture->startRotation = 0;
  picture->endRotation = 0.01f;
  // Away from both the start and the end angle, so the final value can't be one that was left in
  // place.
  picture->object().setRotation(15);
  hands->Tap(picture->object());
  // One half-second frame instead of thirty short ones, so the turn has to stop at its end without
  // overshooting.
  game->Step(0.5);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(picture->object().rotation(), 0.01f);
}

TEST_F(ItemStatesTest, DirtReachedByAToolReportsAboutOnePointThreeSecondsLaterAndCannotBeFoundAgain) {
  Item* dirt = Placed("Cobweb", ItemActionType::clean, {3, 1, 0});
  dirt->object().setLayer(Layers::NameToLayer("Tool1Interact"));
  Ref<SceneObject> dirtObject = &dirt->object();
  const double dropped = Now();
  // Sends the message by name in place of a tool, so the timing starts here without any drag.
  dirt->object().SendMessage("FadeOut_CleaningTool");
  // Checked before another frame is stepped: the dirt must leave the tool's search at once, or it
  // could be picked up twice.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({3, 1}, 0.5f, Layers::GetMask({"Tool1Interact"})).empty());
  EXPECT_TRUE(Item::bCleaning);

  // No report at 1.25 s, one by 1.35 s. The object is still there at 1.75 s and gone at 1.85 s,
  // half a second after the report.
  Seconds(1.25);
  EXPECT_TRUE(Reports().empty());
  Seconds(0.1);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NEAR(Reports()[0].time - dropped, 1.3, 0.02);
  Seconds(0.4);
  EXPECT_TRUE(dirtObject);
  Seconds(0.1);
  EXPECT_FALSE(dirtObject);
  EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ItemStatesTest, TheLastTaskFinishingInPlacePausesTheRoomAtOnce) {
  GameData::TotalTasks = 3;
  // Two of three tasks are done, so the picture is the last one. The pause is checked right after
  // the tap, with no further wait.
  GameData::CompletedTasks = 2;
  Item* picture = Placed("Picture", ItemActionType::rotate, {0, 2, 0});
  hands->Tap(picture->object());
  EXPECT_TRUE(RoomScene::bPause);
}

// Taps that arrive while something else holds the room do nothing, silently.
struct TapGateCase {
  // Becomes part of the test's name, so it may hold letters, digits and underscores but no spaces.
  const char* what;
  // A plain function pointer, so the lambdas in the list can't capture anything and can reach only
  // static state.
  void (*set)();
};

class ItemTapGateTest : public ItemStatesTest, public ::testing::WithParamInterface<TapGateCase> {};

TEST_P(ItemTapGateTest, TapIsIgnored) {
  Item* picture = Placed("Picture", ItemActionType::rotate, {0, 2, 0});
  // Set after the item has had its frame, so the hold affects the tap and not the item's start.
  GetParam().set();
  hands->Tap(picture->object());
  // Enough time for a turn to finish and report, had the tap started one.
  Seconds(0.5);
  EXPECT_FALSE(picture->rotated());
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_TRUE(Reports().empty());
}

// Each case sets a single hold and leaves the others alone, so every one of them must block the
// tap by itself.
INSTANTIATE_TEST_SUITE_P(
    Holds, ItemTapGateTest,
    ::testing::Values(TapGateCase{"paused", [] { RoomScene::bPause = true; }},
                      TapGateCase{"toolInUse", [] { CleaningTool::activeToolNo = 1; }},
                      TapGateCase{"popupOpen", [] { MenuManager::activeMenu = "PopUpPause"; }},
                      TapGateCase{"outOfTime", [] { GameData::bOutOfTime = true; }},
                      TapGateCase{"tutorialRuns", [] { Tutorial::bTutorial = true; }}),
    [](const ::testing::TestParamInfo<TapGateCase>& info) { return std::string(info.param.what); });

TEST_F(ItemStatesTest, TheTutorialTakesOnlyTheTapOnItsChangingObjectInItsStep) {
  AddFormTemplate("Items/Room1/Blanket_B");
  SceneObject* tutorialObject = SceneObject::Create("Tutorial");
  auto* tutorial = tutorialObject->AddComponent<Tutorial>();
  tutorial->setEnabled(false);  // only its references take part here
  // Set by hand because the tutorial component is disabled; the item needs the instance to compare
  // its anchor with F2Start.
  Tutorial::Instance = tutorial;
  Tutorial::bTutorial = true;
  SceneObject* f2Start = Anchor("A4", {-3, 0, 0});
  tutorial->F2Start = f2Start;
  // Made directly rather than through Placed, because it must lie under F2Start. The frame stepped
  // for the picture below serves both items.
  Item* blanket = MakeItem("Blanket_A", ItemActionType::changeSprite, f2Start);
  blanket->EndPosition = Anchor("E4", {-3, -2, 0});
  Item* picture = Placed("Picture", ItemActionType::rotate, {0, 2, 0});

  // First the right object in the wrong step, then the wrong object in the right step; neither may
  // do anything.
  Tutorial::TutorialPhase = 3;
  hands->Tap(blanket->object());
  Tutorial::TutorialPhase = 4;
  hands->Tap(picture->object());
  EXPECT_TRUE(Reports().empty());
  EXPECT_FALSE(picture->rotated());

  hands->Tap(blanket->object());
  // With object and step both right, the tap changes the blanket and also moves the tutorial on
  // from 4 to 5.
  EXPECT_EQ(Tutorial::TutorialPhase, 5);
  EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
