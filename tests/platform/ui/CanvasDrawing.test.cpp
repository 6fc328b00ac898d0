// What interface elements put into the render list: colours through groups
// and buttons, clipping by masks, image fills and text runs.
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UIScene.h"

namespace {
class CanvasDrawingTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    canvas = MakeCanvas();
  }
  // Finds the first quad drawn by the object of that name, or null when it drew nothing. The
  // pointer refers into list_, so look the quad up again after every Build.
  const RenderQuad* QuadOf(const std::string& name) {
    for (const RenderQuad& q : list_.quads())
      if (q.source->name() == name) return &q;
    return nullptr;
  }
  SceneObject* canvas = nullptr;
};

float Area(const RenderQuad& q) {
  // Shoelace over the four corners; a repeated corner makes it a triangle.
  float twice = 0;
  // The modulo joins the last corner to the first to close the outline. A 200 x 100 rectangle sums
  // to 40000 either way round, with the sign depending on the winding, hence the absolute value
  // and the halving to 20000.
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q.corners[i].position, b = q.corners[(i + 1) % 4].position;
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

TEST_F(CanvasDrawingTest, AnImageCoversItsRectangleInScreenPixels) {
  // Offset by {100, 50} from the screen centre (960, 540), the image is centred at (1060, 590) and
  // spans 960 to 1160 across and 540 to 640 up. Corner 0 is the lower left and corner 2 the upper
  // right.
  Image* image = MakeImage("Panel", canvas, {200, 100}, {100, 50});
  image->setSprite(MakeSprite(64, 64, 2));
  Build();
  const RenderQuad* q = QuadOf("Panel");
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->corners[0].position.x, 960, 1e-3);
  EXPECT_NEAR(q->corners[0].position.y, 540, 1e-3);
  EXPECT_NEAR(q->corners[2].position.x, 1160, 1e-3);
  EXPECT_NEAR(q->corners[2].position.y, 640, 1e-3);
  EXPECT_EQ(q->page, 2);

  image->setSprite(nullptr);  // no sprite: a plain colour
  // The panel is the only image here, so its quad comes first; page -1 marks a quad without a
  // texture.
  EXPECT_EQ(Build().quads()[0].page, -1);
}

TEST_F(CanvasDrawingTest, GroupAlphaMultipliesDownTheSubtreeAndColoursArePremultiplied) {
  SceneObject* popup = &MakeRect("Popup", canvas, {500, 500})->object();
  popup->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  SceneObject* body = &MakeRect("Body", popup, {400, 400})->object();
  body->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  MakeImage("Label", body, {100, 100})->setColor({1, 0.5f, 0, 0.8f});
  MakeImage("Outside", canvas, {100, 100})->setColor({1, 0.5f, 0, 0.8f});

  Build();
  // Both groups apply: 0.8 x 0.5 x 0.5 gives alpha 0.2, and the colour channels are multiplied by
  // that result, so green becomes 0.5 x 0.2 = 0.1. Outside has no group above it and keeps alpha
  // 0.8.
  EXPECT_EQ(QuadOf("Label")->premultipliedColor, (Color{0.2f, 0.1f, 0, 0.2f}));
  EXPECT_EQ(QuadOf("Outside")->premultipliedColor, (Color{0.8f, 0.4f, 0, 0.8f}));

  body->GetComponent<CanvasGroup>()->setEnabled(false);  // a disabled group passes nothing on
  Build();
  // Only the popup's group still counts: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(QuadOf("Label")->premultipliedColor.a, 0.4f, 1e-6);
}

TEST_F(CanvasDrawingTest, AMaskClipsItsChildrenToItsRectangleUntilSwitchedOff) {
  // Centred on the screen, the viewport spans 760 to 1160 across and 440 to 640 up, which is the
  // clip rectangle expected for Item.
  Image* viewport = MakeImage("Viewport", canvas, {400, 200});
  Mask* mask = viewport->object().AddComponent<Mask>();
  Image* inside = MakeImage("Item", &viewport->object(), {200, 100}, {150, 0});
  // InnerMask is centred at (1110, 620) and spans 1060 to 1160 across and 570 to 670 up. The
  // viewport ends at 640, so the clip for Deep loses its top 30 pixels.
  Image* nested = MakeImage("InnerMask", &inside->object(), {100, 100}, {0, 80});
  nested->object().AddComponent<Mask>();
  MakeImage("Deep", &nested->object(), {10, 10});
  MakeImage("Sibling", canvas, {10, 10});

  const RenderList& list = Build();
  EXPECT_EQ(QuadOf("Viewport")->clip, -1) << "the mask's own graphic is not clipped by it";
  ASSERT_GE(QuadOf("Item")->clip, 0);
  EXPECT_EQ(list.clips()[QuadOf("Item")->clip], (Rect{760, 440, 1160, 640}));
  // Clips nest: the inner mask's rectangle cut by the outer one.
  EXPECT_EQ(list.clips()[QuadOf("Deep")->clip], (Rect{1060, 570, 1160, 640}));
  EXPECT_EQ(QuadOf("Sibling")->clip, -1);
  // The quad itself is not cut; the clip rectangle travels with it.
  EXPECT_NEAR(QuadOf("Item")->corners[2].position.x, 1210, 1e-3);

  // Hiding the mask's graphic removes the viewport's own quad, but the children must stay clipped.
  mask->setShowMaskGraphic(false);
  Build();
  EXPECT_EQ(QuadOf("Viewport"), nullptr);
  EXPECT_GE(QuadOf("Item")->clip, 0);

  // A disabled mask neither clips nor hides: the viewport is drawn again although showMaskGraphic
  // is still false.
  mask->setEnabled(false);
  Build();
  EXPECT_EQ(QuadOf("Item")->clip, -1);
  EXPECT_NE(QuadOf("Viewport"), nullptr);
}

TEST_F(CanvasDrawingTest, ItemsClippedAwayEntirelyAreSkipped) {
  Image* viewport = MakeImage("Viewport", canvas, {100, 100});
  viewport->object().AddComponent<Mask>();
  // InnerMask lies 500 units right of the viewport's centre, well outside its 100-unit width, so
  // the two clip rectangles share no area. Gone sits inside InnerMask and would be drawn if only
  // the nearest mask counted.
  Image* inner = MakeImage("InnerMask", &viewport->object(), {50, 50}, {500, 0});
  inner->object().AddComponent<Mask>();
  MakeImage("Gone", &inner->object(), {10, 10});
  Build();
  EXPECT_EQ(QuadOf("Gone"), nullptr);
}

// One fill setting and the shape it must leave. The area is 20000 times the fill amount; the
// bounds tell apart fills of equal area that start from different sides.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float area;   // of the 200 x 100 image, in screen pixels
  Rect bounds;  // of all the fill's quads
};

class ImageFillTest : public CanvasDrawingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, TheFillAmountCutsTheImage) {
  const FillCase& c = GetParam();
  Image* image = MakeImage("Bar", canvas, {200, 100});
  image->setType(Image::Type::Filled);
  image->setFillMethod(c.method);
  image->setFillOrigin(c.origin);
  image->setFillClockwise(c.clockwise);
  image->setFillAmount(c.amount);
  const RenderList& list = Build();
  float area = 0;
  // Starts inside out, so the first vertex replaces all four limits.
  Rect bounds{1e9f, 1e9f, -1e9f, -1e9f};
  for (const RenderQuad& q : list.quads()) {
    area += Area(q);
    for (const RenderVertex& v : q.corners)
      bounds = {std::min(bounds.xMin, v.position.x), std::min(bounds.yMin, v.position.y),
                std::max(bounds.xMax, v.position.x), std::max(bounds.yMax, v.position.y)};
    // Texture coordinates follow the position inside the full picture.
    for (const RenderVertex& v : q.corners) {
      // The full image has its lower-left corner at (860, 490), so a cut at x = 910 must have u =
      // 0.25. The picture is thus cropped by the fill, not squeezed into it.
      EXPECT_NEAR(v.uv.x, (v.position.x - 860) / 200, 1e-4) << c.name;
      EXPECT_NEAR(v.uv.y, (v.position.y - 490) / 100, 1e-4) << c.name;
    }
  }
  EXPECT_NEAR(area, c.area, 0.5f) << c.name;
  EXPECT_NEAR(bounds.xMin, c.bounds.xMin, 1e-2) << c.name;
  EXPECT_NEAR(bounds.yMin, c.bounds.yMin, 1e-2) << c.name;
  EXPECT_NEAR(bounds.xMax, c.bounds.xMax, 1e-2) << c.name;
  EXPECT_NEAR(bounds.yMax, c.bounds.yMax, 1e-2) << c.name;
}

using M = Image::FillMethod;
// Horizontal origin 0 keeps the left quarter, 860 to 910, and origin 1 the right quarter, 1010 to
// 1060. Half a clockwise turn from the top covers the right half. Three quarters of a turn still
// reaches all four sides, so there only the area, 15000, differs from the full image.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"horizontal_from_left", M::Horizontal, 0, 0.25f, true, 5000, {860, 490, 910, 590}},
                      FillCase{"horizontal_from_right", M::Horizontal, 1, 0.25f, true, 5000, {1010, 490, 1060, 590}},
                      FillCase{"vertical_from_top", M::Vertical, 1, 0.5f, true, 10000, {860, 540, 1060, 590}},
                      FillCase{"full", M::Radial360, 0, 1, true, 20000, {860, 490, 1060, 590}},
                      // A quarter turn clockwise from the bottom sweeps the bottom-left quarter.
                      FillCase{"radial_quarter_clockwise", M::Radial360, 0, 0.25f, true, 5000, {860, 490, 960, 540}},
                      FillCase{"radial_quarter_anticlockwise", M::Radial360, 0, 0.25f, false, 5000,
                               {960, 490, 1060, 540}},
                      FillCase{"radial_half_from_top", M::Radial360, 2, 0.5f, true, 10000, {960, 490, 1060, 590}},
                      FillCase{"radial_three_quarters", M::Radial360, 3, 0.75f, true, 15000, {860, 490, 1060, 590}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawingTest, ANonInteractableButtonIsDimmedAlsoThroughItsGroup) {
  SceneObject* menu = &MakeRect("Menu", canvas, {500, 500})->object();
  auto* group = menu->AddComponent<CanvasGroup>();
  Image* image = MakeImage("Play", menu, {100, 100});
  auto* button = image->object().AddComponent<Button>();

  Build();
  EXPECT_EQ(QuadOf("Play")->premultipliedColor, (Color{1, 1, 1, 1}));

  button->setInteractable(false);
  Build();
  const Color dimmed = QuadOf("Play")->premultipliedColor;
  // Only the direction of the change is checked, so the exact tint can vary without breaking the
  // test.
  EXPECT_LT(dimmed.a, 1);
  EXPECT_LT(dimmed.r, 1);

  button->setInteractable(true);
  // The button itself is interactable again, so the dimming can now come only from its group, and
  // it must give exactly the same colour.
  group->setInteractable(false);
  Build();
  EXPECT_EQ(QuadOf("Play")->premultipliedColor, dimmed);
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 1})) << "the dimming leaves the graphic's own colour alone";
}
}  // namespace
