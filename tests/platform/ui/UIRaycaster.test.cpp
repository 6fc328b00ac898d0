/*
 * Asks the raycaster what lies under chosen screen points and compares the answers with small
 * interfaces built on the spot. The fixture makes one root canvas before each test, and the tests
 * add images whose sizes and offsets decide which points they cover. A later sibling lies above an
 * earlier one, so the order of creation is part of what is tested. Most checks go through NamesAt,
 * while those about blocking and sorting read the hits themselves.
 */
#include "platform/ui/UIRaycaster.h"

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UIScene.h"

namespace {
class UIRaycasterTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    canvas = MakeCanvas();
  }
  // Keeps the raycaster's order, so a comparison with a list of names checks the stacking as well
  // as the set of hits.
  static std::vector<std::string> NamesAt(Vec2 screen) {
    std::vector<std::string> names;
    for (const UIHit& h : UIRaycaster::RaycastAll(screen)) names.push_back(h.object->name());
    return names;
  }
  // The middle of the 1920 x 1080 screen, where an image made without a position is centred.
  static constexpr Vec2 kCentre{960, 540};
  SceneObject* canvas = nullptr;
};

TEST_F(UIRaycasterTest, ReportsTargetsUnderThePointTopMostFirst) {
  Image* back = MakeImage("Back", canvas, {400, 400});
  MakeImage("Child", &back->object(), {100, 100});
  MakeImage("Front", canvas, {200, 200});
  MakeImage("Elsewhere", canvas, {50, 50}, {500, 0});
  // This image and the next two are taken out at three different levels: the graphic's own flag,
  // the component and the whole object.
  MakeImage("Untargeted", canvas, {400, 400})->setRaycastTarget(false);
  MakeImage("Disabled", canvas, {400, 400})->setEnabled(false);
  MakeImage("Inactive", canvas, {400, 400})->object().SetActive(false);
  MakeImage("Invisible", canvas, {400, 400})->setColor({1, 1, 1, 0});  // still catches touches

  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Invisible", "Front", "Child", "Back"}));
  // At 150 pixels from the centre only the 400 wide images, reaching 200, are still under the
  // point. Front reaches 100 and Child 50.
  EXPECT_EQ(NamesAt({960 + 150, 540}), (std::vector<std::string>{"Invisible", "Back"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());
}

TEST_F(UIRaycasterTest, AGroupThatDoesNotBlockRaycastsTakesItsSubtreeOut) {
  Image* overlay = MakeImage("Overlay", canvas, {400, 400});
  MakeImage("OverlayChild", &overlay->object(), {100, 100});
  auto* group = overlay->object().AddComponent<CanvasGroup>();
  // Below is made last and would lie on top, so it is moved to the front of the sibling list to
  // sit under Overlay.
  MakeImage("Below", canvas, {400, 400})->object().SetAsFirstSibling();

  group->setBlocksRaycasts(false);
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"Below"}));
  group->setBlocksRaycasts(true);
  group->setAlpha(0);  // transparent groups still take touches
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"OverlayChild", "Overlay", "Below"}));
}

TEST_F(UIRaycasterTest, MasksLimitTouchesToTheirRectangle) {
  Image* viewport = MakeImage("Viewport", canvas, {200, 200});
  auto* mask = viewport->object().AddComponent<Mask>();
  MakeImage("Item", &viewport->object(), {100, 100}, {130, 0});  // pokes out to the right

  // The viewport reaches 100 pixels right of the centre and Item spans 80 to 180. A point at 90 is
  // inside both, while one at 150 is on Item but outside the mask, so it counts only once the mask
  // is disabled.
  EXPECT_EQ(NamesAt({960 + 90, 540}), (std::vector<std::string>{"Item", "Viewport"}));
  EXPECT_TRUE(NamesAt({960 + 150, 540}).empty());
  mask->setEnabled(false);
  EXPECT_EQ(NamesAt({960 + 150, 540}), (std::vector<std::string>{"Item"}));
}

TEST_F(UIRaycasterTest, ARaisedInputBlockerStopsEverythingBelowItOverTheWholeScreen) {
  MakeImage("Button", canvas, {200, 200});
  // Made after Button, so it lies above it. Its 10 x 10 rectangle is kept small to show that a
  // raised blocker does not depend on it.
  SceneObject* blockAll = &MakeRect("BlockAll", canvas, {10, 10})->object();
  auto* blocker = blockAll->AddComponent<InputBlocker>();
  SceneObject* hud = MakeCanvas("Hud");
  // The higher order lifts the whole Hud canvas above the one that holds the blocker.
  hud->GetComponent<Canvas>()->setSortingOrder(5);
  MakeImage("HudButton", hud, {200, 200});

  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"HudButton", "Button"})) << "lowered at first";

  blocker->setBlocksRaycasts(true);
  // The list ends at the blocker: HudButton above it is kept and Button below it is dropped.
  const std::vector<UIHit> hits = UIRaycaster::RaycastAll(kCentre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name(), "HudButton");  // drawn above the blocker
  EXPECT_EQ(hits[1].object, blockAll);
  EXPECT_TRUE(hits[1].blocksEverythingBelow);
  EXPECT_EQ(hits[1].graphic, nullptr);
  EXPECT_EQ(NamesAt({5, 5}), (std::vector<std::string>{"BlockAll"})) << "far from its own rectangle";

  // The blocker is still raised here, but an inactive object no longer blocks.
  blockAll->SetActive(false);
  EXPECT_EQ(NamesAt(kCentre), (std::vector<std::string>{"HudButton", "Button"}));
}

TEST_F(UIRaycasterTest, HitsCarryTheirCanvasSortingForWeighingAgainstTheWorld) {
  // UI is the second name in the list, hence the index of 1 expected below.
  Layers::SetSortingLayers({"Default", "UI"});
  canvas->GetComponent<Canvas>()->setSortingLayerName("UI");
  canvas->GetComponent<Canvas>()->setSortingOrder(3);
  MakeImage("Button", canvas, {200, 200});
  const std::vector<UIHit> hits = UIRaycaster::RaycastAll(kCentre);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].sortingLayerIndex, 1);
  EXPECT_EQ(hits[0].sortingOrder, 3);
  EXPECT_EQ(hits[0].graphic, hits[0].object->GetComponent<Graphic>());
  EXPECT_FALSE(hits[0].blocksEverythingBelow);
}
}  // namespace
