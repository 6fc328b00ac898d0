/*
 * Describes scene objects as JSON and checks the screen rectangle, the tap point and the component
 * fields. Each test places one object and passes a freshly built frame along with it, because the
 * rectangle of a world object and the drawn flag depend on what was drawn. The expected pixels
 * count from the screen's centre at (960, 540), with y up.
 */
#include "platform/backends/common/ObjectProbe.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/render/list/SpriteRenderer.h"
#include "tests/platform/ui/UIScene.h"

namespace {
class ObjectProbeTest : public UISceneTest {};

TEST_F(ObjectProbeTest, AnInterfaceObjectReportsItsRectangleFieldsAndCentre) {
  SceneObject* canvas = MakeCanvas();
  Image* image = MakeImage("Play", canvas, {200, 100}, {300, -200});
  image->setColor({1, 0, 0, 1});
  image->setEnabled(false);

  const auto j = ObjectProbe::Describe(image->object(), Build());
  // A 1080-pixel-high screen is one device pixel per canvas unit, centred.
  EXPECT_EQ(j["screenRect"], (nlohmann::json{{"x", 1160}, {"y", 290}, {"width", 200}, {"height", 100}}));
  // The centre is 960 + 300 and 540 - 200. The rectangle above starts half a size before it, at
  // 1260 - 100 and 340 - 50.
  EXPECT_EQ(j["tapPoint"], (nlohmann::json{1260, 340}));
  EXPECT_EQ(j["path"], "Canvas/Play");
  EXPECT_FALSE(j["drawn"]) << "a disabled image draws nothing";

  const auto& components = j["componentFields"];
  ASSERT_EQ(components.size(), 2u);
  EXPECT_EQ(components[1]["type"], "Image");
  EXPECT_EQ(components[1]["enabled"], false);
  EXPECT_EQ(components[1]["fields"]["color"], (nlohmann::json{1, 0, 0, 1}));
}

TEST_F(ObjectProbeTest, AWorldObjectIsBoxedByWhatItDrewAndTappedAtItsCollider) {
  SceneObject* cup = SceneObject::Create("Cup");
  cup->setLocalPosition({1, -1, 0});
  cup->AddComponent<SpriteRenderer>()->setSprite(MakeSprite(200, 100));
  auto* collider = cup->AddComponent<CircleCollider2D>();
  collider->setOffset({0.5f, 0});

  const auto j = ObjectProbe::Describe(*cup, Build());
  EXPECT_TRUE(j["drawn"]);
  // A world unit is 100 pixels here: the cup's centre is at (1060, 440), and the 200 x 100 sprite
  // reaches 100 and 50 to its sides.
  EXPECT_EQ(j["screenRect"], (nlohmann::json{{"x", 960}, {"y", 390}, {"width", 200}, {"height", 100}}));
  // The collider's offset of half a unit moves the tap 50 pixels right of the sprite's centre.
  EXPECT_EQ(j["tapPoint"], (nlohmann::json{1110, 440}));
}

TEST_F(ObjectProbeTest, AnObjectThatDrewNothingHasNoRectangleButAPoint) {
  SceneObject* anchor = SceneObject::Create("Anchor");
  anchor->setLocalPosition({-2, 1, 0});

  const auto j = ObjectProbe::Describe(*anchor, Build());
  EXPECT_TRUE(j["screenRect"].is_null());
  EXPECT_FALSE(j["drawn"]);
  // Without a rectangle the point is the object's position: 960 - 200 and 540 + 100.
  EXPECT_EQ(j["tapPoint"], (nlohmann::json{760, 640}));
}
}  // namespace
