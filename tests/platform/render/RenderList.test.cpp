/*
 * Tests how a scene becomes a RenderList: which objects are drawn, in what order, with what
 * corners and colours, and how neighbouring items are grouped into draw commands. Most tests build
 * a small scene from sprites and canvases, call Build and compare the names of the drawn objects
 * in order. The last one fills a list by hand to check the grouping alone.
 */
#include "platform/render/list/RenderList.h"

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UIScene.h"

namespace {
class RenderListTest : public UISceneTest {
 protected:
  // Hides the base class function of the same name, which makes the sprite image itself and is
  // therefore called with its class name below. Without a parent the object becomes a root.
  SpriteRenderer* MakeSprite(const std::string& name, SceneObject* parent = nullptr, const std::string& layer = "Default",
                             int order = 0, float z = 0) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->setLocalPosition({0, 0, z});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->setSprite(UISceneTest::MakeSprite(100, 100));
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
  }

  // The objects behind the list's items, in drawing order (one name per draw
  // command, so a fill drawn as several quads counts once).
  std::vector<std::string> DrawnNames() {
    const RenderList& list = Build();
    std::vector<std::string> names;
    // A command covers a run of items, and its kind tells whether first and count refer to the
    // quads or to the texts.
    for (const DrawCommand& c : list.commands())
      for (int i = c.first; i < c.first + c.count; ++i) {
        const SceneObject* source =
            c.kind == DrawCommand::Kind::Quads ? list.quads()[i].source : list.texts()[i].source;
        // Compares with the last name only, so neighbours that share a name would merge into one
        // entry. Give objects in a test different names.
        if (names.empty() || names.back() != source->name()) names.push_back(source->name());
      }
    return names;
  }
};

TEST_F(RenderListTest, ASpriteIsAQuadAtItsPivotSizedByPixelsPerUnit) {
  SpriteRenderer* r = MakeSprite("Cup");
  auto sprite = std::make_shared<Sprite>();
  sprite->width = 200;
  sprite->height = 100;
  // Pivot (0, 0) puts the sprite's bottom-left corner on the object's position.
  sprite->pivot = {0, 0};
  sprite->page = 3;
  sprite->u0 = 0.25f, sprite->v0 = 0.5f, sprite->u1 = 0.75f, sprite->v1 = 1;
  r->setSprite(sprite);
  r->setColor({1, 0.5f, 0, 0.5f});
  r->object().setLocalPosition({1, -1, 0});

  const RenderList& list = Build();
  ASSERT_EQ(list.quads().size(), 1u);
  const RenderQuad& q = list.quads()[0];
  // 100 device pixels per world unit on a 1080-pixel-high screen; (0, 0) is the centre.
  const Vec2 expected[] = {{1060, 440}, {1260, 440}, {1260, 540}, {1060, 540}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.corners[i].position.x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(q.corners[i].position.y, expected[i].y, 1e-3) << i;
  }
  EXPECT_EQ(q.corners[0].uv, (Vec2{0.25f, 0.5f}));
  EXPECT_EQ(q.corners[2].uv, (Vec2{0.75f, 1}));
  // Colour channels are multiplied by alpha: 1 * 0.5, 0.5 * 0.5 and 0 * 0.5, while alpha itself
  // stays 0.5.
  EXPECT_EQ(q.premultipliedColor, (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(q.page, 3);
  EXPECT_EQ(q.clip, -1);

  r->setFlipX(true);
  // Flipping swaps the left and right texture edges, so u goes from 0.25 to 0.75 and v stays.
  EXPECT_EQ(Build().quads()[0].corners[0].uv, (Vec2{0.75f, 0.5f}));
}

TEST_F(RenderListTest, RotationAndScaleOfParentsCarryIntoTheCorners) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->setLocalRotation(90);
  parent->setLocalScale({2, 2, 1});
  MakeSprite("Child", parent)->object().setLocalPosition({1, 0, 0});
  const RenderQuad& q = Build().quads()[0];
  // The child sits 2 units above the centre and its bottom-left corner turned to the bottom-right.
  EXPECT_NEAR(q.corners[0].position.x, 960 + 100, 1e-3);
  // The parent's scale and turn take (1, 0) to (0, 2), 200 pixels up. The doubled image has its
  // corner at (-100, -100) from its middle, which a quarter turn moves to (100, -100).
  EXPECT_NEAR(q.corners[0].position.y, 540 + 200 - 100, 1e-3);
}

TEST_F(RenderListTest, DrawsBySortingLayerThenOrderThenDepthThenSceneOrder) {
  // Listed from back to front. HINT comes last, so HintImage is drawn on top in spite of its order
  // of -5.
  Layers::SetSortingLayers({"Background", "Default", "HINT"});
  MakeSprite("HintImage", nullptr, "HINT", -5);
  MakeSprite("Room", nullptr, "Background", 0);
  SceneObject* items = SceneObject::Create("Items");
  MakeSprite("Cup", items, "Default", 2);
  MakeSprite("Book", items, "Default", 1);
  MakeSprite("Plate", items, "Default", 1);          // same layer and order: after Book, its earlier sibling
  MakeSprite("Dirt", items, "Default", 1, 0.1f);     // farther from the camera: before both
  MakeSprite("Unknown", nullptr, "NoSuchLayer", 0);  // draws as Default
  SceneObject* ui = MakeCanvas("UI");
  // The canvas competes with sprites by the same rules: at order 1 its panel comes after Book and
  // Plate, which stand earlier in the scene, and before Cup at order 2.
  ui->GetComponent<Canvas>()->setSortingLayerName("Default");
  ui->GetComponent<Canvas>()->setSortingOrder(1);
  MakeImage("Panel", ui, {10, 10});

  // Unknown precedes the others in Default because its order is 0. Among those at order 1 depth
  // decides first, which puts Dirt ahead, and then scene order.
  EXPECT_EQ(DrawnNames(),
            (std::vector<std::string>{"Room", "Unknown", "Dirt", "Book", "Plate", "Panel", "Cup", "HintImage"}));
}

TEST_F(RenderListTest, InsideACanvasHierarchyOrderDecidesAndSortingCanvasesStandApart) {
  SceneObject* ui = MakeCanvas("UI");
  Image* back = MakeImage("Back", ui, {100, 100});
  MakeImage("Front", ui, {100, 100});
  MakeImage("BackChild", &back->object(), {10, 10});
  // A nested canvas that overrides sorting draws at its own place, above a later root canvas.
  SceneObject* popup = SceneObject::Create("Popup", ui);
  auto* popupCanvas = popup->AddComponent<Canvas>();
  popupCanvas->setOverrideSorting(true);
  popupCanvas->setSortingOrder(10);
  MakeImage("PopupPanel", popup, {10, 10});
  SceneObject* hud = MakeCanvas("Hud");
  hud->GetComponent<Canvas>()->setSortingOrder(5);
  MakeImage("Timer", hud, {10, 10});

  // BackChild was created after Front but is drawn before it, because a parent's children come
  // before the parent's next sibling. Timer and PopupPanel follow by canvas order, 5 and 10.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Back", "BackChild", "Front", "Timer", "PopupPanel"}));

  // Without the override its order of 10 no longer counts, so the panel falls back below Hud.
  popupCanvas->setOverrideSorting(false);  // now part of UI, in hierarchy order
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Back", "BackChild", "Front", "PopupPanel", "Timer"}));
}

// Each object apart from Shown and Panel has one reason not to be drawn, so an unexpected name in
// the result points to the rule that broke.
TEST_F(RenderListTest, SkipsWhatCannotBeSeen) {
  MakeSprite("Shown");
  MakeSprite("Inactive")->object().SetActive(false);
  SceneObject* hiddenParent = SceneObject::Create("HiddenParent");
  hiddenParent->SetActive(false);
  MakeSprite("UnderInactive", hiddenParent);
  MakeSprite("Disabled")->setEnabled(false);
  MakeSprite("Transparent")->setColor({1, 1, 1, 0});
  MakeSprite("NoSprite")->setSprite(nullptr);
  SceneObject* ui = MakeCanvas("UI");
  MakeImage("Panel", ui, {10, 10});
  MakeImage("ClearPanel", ui, {10, 10})->setColor({1, 1, 1, 0});
  MakeImage("DisabledPanel", ui, {10, 10})->setEnabled(false);
  Image* faded = MakeImage("FadedGroup", ui, {10, 10});
  // A group's alpha covers its own object and everything below it, so the child image must vanish
  // too.
  faded->object().AddComponent<CanvasGroup>()->setAlpha(0);
  MakeImage("UnderFadedGroup", &faded->object(), {10, 10});
  Image* emptyFill = MakeImage("EmptyFill", ui, {10, 10});
  emptyFill->setType(Image::Type::Filled);
  emptyFill->setFillAmount(0);
  Text* empty = MakeRect("EmptyText", ui, {10, 10})->object().AddComponent<Text>();
  empty->setText("");

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Shown", "Panel"}));

  // Disabling the canvas hides the images under it even though they are enabled themselves.
  SceneObject* disabledCanvas = MakeCanvas("DisabledCanvas");
  disabledCanvas->GetComponent<Canvas>()->setEnabled(false);
  MakeImage("UnderDisabledCanvas", disabledCanvas, {10, 10});
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Shown", "Panel"}));
}

TEST_F(RenderListTest, ConsecutiveItemsOfOnePageAndClipShareACommand) {
  RenderList list;
  RenderQuad q;
  q.page = 0;
  list.AddQuad(q);
  list.AddQuad(q);
  q.page = 1;
  list.AddQuad(q);
  // The first clip gets index 0; -1 means no clipping.
  q.clip = list.AddClip({0, 0, 10, 10});
  EXPECT_EQ(list.AddClip({0, 0, 10, 10}), q.clip) << "asking again for the last clip reuses it";
  list.AddQuad(q);
  list.AddText(TextRun{});
  list.AddText(TextRun{});
  q.clip = -1;
  list.AddQuad(q);

  // The two quads on page 0 share a command, and so do the two texts. A change of page, clip or
  // kind starts a new one, which gives five.
  ASSERT_EQ(list.commands().size(), 5u);
  auto expect = [&](std::size_t i, DrawCommand::Kind kind, int page, int clip, int first, int count) {
    const DrawCommand& c = list.commands()[i];
    EXPECT_EQ(c.kind, kind) << i;
    // Page is checked for quads only, so the -1 passed for the text command is just a filler.
    if (kind == DrawCommand::Kind::Quads) {
      EXPECT_EQ(c.page, page) << i;
    }
    EXPECT_EQ(c.clip, clip) << i;
    EXPECT_EQ(c.first, first) << i;
    EXPECT_EQ(c.count, count) << i;
  };
  expect(0, DrawCommand::Kind::Quads, 0, -1, 0, 2);
  expect(1, DrawCommand::Kind::Quads, 1, -1, 2, 1);
  expect(2, DrawCommand::Kind::Quads, 1, 0, 3, 1);
  expect(3, DrawCommand::Kind::Text, -1, -1, 0, 2);
  // Quads and texts are numbered separately, so this quad is number 4 despite the two texts before
  // it. It has the page of command 1 but cannot join it, since that would change the drawing
  // order.
  expect(4, DrawCommand::Kind::Quads, 1, -1, 4, 1);

  list.Clear();
  EXPECT_TRUE(list.quads().empty() && list.texts().empty() && list.clips().empty() && list.commands().empty());
}
}  // namespace
