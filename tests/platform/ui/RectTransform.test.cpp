/*
 * Checks how a RectTransform turns anchors, pivot, size and position into a rectangle on the
 * screen, and how these values change when the object is moved, reparented or resized. Most tests
 * build a small tree under a canvas covering 1920 x 1080 pixels, change one rectangle and compare
 * its screenRect with pixels worked out by hand. Screen coordinates start at the lower left, while
 * local positions here are measured from the parent's centre, so the screen centre is (960, 540).
 */
#include "platform/ui/RectTransform.h"

#include "tests/platform/ui/UIScene.h"

namespace {
class RectTransformTest : public UISceneTest {};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what = "") {
  EXPECT_NEAR(actual.xMin, expected.xMin, 1e-2) << what;
  EXPECT_NEAR(actual.yMin, expected.yMin, 1e-2) << what;
  EXPECT_NEAR(actual.xMax, expected.xMax, 1e-2) << what;
  EXPECT_NEAR(actual.yMax, expected.yMax, 1e-2) << what;
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreenAtAHundredthOfAWorldUnit) {
  SceneObject* canvas = MakeCanvas();
  const RectTransform* r = canvas->GetComponent<RectTransform>();
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->size().x, 1920, 1e-3);
  EXPECT_NEAR(r->size().y, 1080, 1e-3);
  EXPECT_EQ(canvas->localScale(), (Vec3{0.01f, 0.01f, 1}));
  ExpectRect(r->screenRect(), {0, 0, 1920, 1080});
  // Corner 2 is the upper right: half of 1080 units at a scale of 0.01 is 5.4 world units.
  EXPECT_NEAR(r->worldCorners()[2].y, 5.4f, 1e-4);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect screen;  // expected, in device pixels of a 1920 x 1080 screen
};

class RectLayoutTest : public UISceneTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  const LayoutCase& c = GetParam();
  SceneObject* canvas = MakeCanvas();
  // A 1000 x 500 panel centred on the screen is the parent.
  RectTransform* panel = MakeRect("Panel", canvas, {1000, 500});
  RectTransform* r = MakeRect("Child", &panel->object(), {100, 100});
  r->setAnchorMin(c.anchorMin);
  r->setAnchorMax(c.anchorMax);
  r->setPivot(c.pivot);
  r->setSizeDelta(c.sizeDelta);
  r->setAnchoredPosition(c.anchoredPosition);
  // In the "moved" case the pivot lands at (960 + 20, 540 - 10) = (980, 530), and half of 100 x 50
  // on each side gives 930 to 1030 and 505 to 555.
  ExpectRect(r->screenRect(), c.screen, c.name);
  EXPECT_EQ(r->anchoredPosition(), c.anchoredPosition) << c.name;
}

// The panel spans 460 to 1460 across and 290 to 790 up. sizeDelta is added to the distance between
// the anchors: with the anchors on the panel's corners, -20 gives 1000 - 20 = 980 wide, 10 less on
// each side. With both anchors on one point, sizeDelta is the size itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {910, 515, 1010, 565}},
        LayoutCase{"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {20, -10}, {930, 505, 1030, 555}},
        LayoutCase{"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {0, 0}, {460, 740, 560, 790}},
        LayoutCase{"bottom-right corner, pivot there", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10},
                   {1350, 300, 1450, 350}},
        LayoutCase{"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {460, 290, 1460, 790}},
        LayoutCase{"stretched, inset 10 each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0},
                   {470, 300, 1450, 780}},
        LayoutCase{"right half", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {960, 290, 1460, 790}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, so "right half" becomes
      // right_half. The cast is needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(RectTransformTest, OffsetsAreTheCornersDistancesFromTheAnchors) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* r = MakeRect("Popup", canvas, {300, 200}, {50, 0});
  r->setAnchorMin({0, 0});
  r->setAnchorMax({1, 1});
  // The rectangle still has its 300 x 200 size and 50-unit shift here; setting both offsets to
  // zero must clear the two together.
  r->setOffsetMin({0, 0});
  r->setOffsetMax({0, 0});
  ExpectRect(r->screenRect(), {0, 0, 1920, 1080});
  EXPECT_EQ(r->sizeDelta(), (Vec2{0, 0}));
  EXPECT_EQ(r->anchoredPosition(), (Vec2{0, 0}));

  r->setOffsetMin({10, 20});
  r->setOffsetMax({-30, -40});
  // The offsets are added to the anchored corners: 1920 - 30 = 1890 and 1080 - 40 = 1040.
  ExpectRect(r->screenRect(), {10, 20, 1890, 1040});
  EXPECT_EQ(r->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(r->offsetMax(), (Vec2{-30, -40}));

  r->setSize({100, 100});  // keeps the anchors, so only sizeDelta changes
  EXPECT_EQ(r->anchorMax(), (Vec2{1, 1}));
  EXPECT_NEAR(r->size().x, 100, 1e-3);
  EXPECT_NEAR(r->sizeDelta().x, 100 - 1920, 1e-3);
}

TEST_F(RectTransformTest, MovingTheObjectMovesItsAnchoredPosition) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* r = MakeRect("Item", canvas, {100, 100});
  r->setAnchorMin({0, 0});
  r->setAnchorMax({0, 0});
  r->setAnchoredPosition({100, 100});
  // The anchor is the canvas's lower-left corner, 960 units left of its centre, where local
  // positions start.
  EXPECT_NEAR(r->object().localPosition().x, -960 + 100, 1e-3);

  r->object().setLocalPosition({-960 + 150, -540 + 120, 0});  // as layout code or an animation would
  EXPECT_NEAR(r->anchoredPosition().x, 150, 1e-3);
  EXPECT_NEAR(r->anchoredPosition().y, 120, 1e-3);
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheScreenOrTheParentChanges) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* corner = MakeRect("TopRight", canvas, {100, 100});
  corner->setAnchorMin({1, 1});
  corner->setAnchorMax({1, 1});
  corner->setAnchoredPosition({-60, -60});
  RectTransform* inner = MakeRect("Inner", &corner->object(), {10, 10});
  inner->setAnchorMin({0, 0});
  inner->setAnchorMax({0, 0});
  inner->setAnchoredPosition({5, 5});
  // The centre is 60 units in from the corner at (1920, 1080), so at (1860, 1020).
  ExpectRect(corner->screenRect(), {1810, 970, 1910, 1070});

  Screen::SetSize(2400, 1080);  // a wider phone: the canvas grows to 2400 units at the next frame
  Build();
  ExpectRect(corner->screenRect(), {2290, 970, 2390, 1070});
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{-60, -60}));

  corner->setSizeDelta({200, 200});
  // Corner now reaches down to (2240, 920). Inner's centre stays 5 units in from there, at (2245,
  // 925), without another Build.
  ExpectRect(inner->screenRect(), {2240, 920, 2250, 930});  // grown about its centre
  EXPECT_EQ(inner->anchoredPosition(), (Vec2{5, 5}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlacement) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* left = MakeRect("Left", canvas, {400, 400}, {-500, 0});
  RectTransform* right = MakeRect("Right", canvas, {200, 200}, {500, 0});
  RectTransform* item = MakeRect("Item", &left->object(), {50, 50}, {10, 10});
  const Rect before = item->screenRect();

  item->object().SetParent(&right->object());
  ExpectRect(item->screenRect(), before);
  // Item was at -500 + 10 = -490 from the canvas's centre, which is -990 as seen from Right at
  // 500.
  EXPECT_NEAR(item->anchoredPosition().x, -1000 + 10, 1e-3);

  // Had the anchors been moved to a corner by the reparenting, this growth would shift the item.
  right->setSizeDelta({300, 300});  // anchored at the centre: stays
  ExpectRect(item->screenRect(), before);
}

TEST_F(RectTransformTest, ScreenPointsComeIntoTheRectanglesOwnSpace) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* r = MakeRect("Dial", canvas, {200, 100}, {100, 0});
  // A quarter turn anticlockwise points the rectangle's own x axis up the screen. Its 100-unit
  // half width now runs vertically, so 95 above the centre is inside, and its 50-unit half height
  // runs across, so 60 to the side is outside.
  r->object().setLocalRotation(90);
  const Vec2 local = r->ScreenToLocal({1060, 540 + 80});  // 80 pixels above its centre
  EXPECT_NEAR(local.x, 80, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  EXPECT_TRUE(r->ContainsScreenPoint({1060, 540 + 95}));
  EXPECT_FALSE(r->ContainsScreenPoint({1060 + 60, 540}));
}
}  // namespace
