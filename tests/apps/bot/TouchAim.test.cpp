#include "apps/bot/TouchAim.h"

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

namespace {
// Carried as the room's things are: it keeps its offset from the finger at the
// start of the drag and rides `lift` pixels above the finger.
class Carried : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override {
    offset = object().position() - Camera::ScreenToWorld(e.position, 0);
  }
  void OnDrag(PointerEventData& e) override {
    object().setPosition(Camera::ScreenToWorld({e.position.x, e.position.y + lift}, 0) + offset);
  }
  float lift = 0;
  Vec3 offset;
};

// 1920 x 1080 pixels: 100 pixels to the world unit, world (0, 0) at the centre.
class TouchAimTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1920, 1080);
    Layers::SetSortingLayers({"Default"});
    engine->AddSystem(&events);
  }
  SceneObject* Thing(const std::string& name, Vec3 at, int sortingOrder = 0) {
    SceneObject* o = SceneObject::Create(name);
    o->setLocalPosition(at);
    o->AddComponent<BoxCollider2D>()->setSize({1, 1});
    o->AddComponent<SpriteRenderer>()->setSortingOrder(sortingOrder);
    return o;
  }
  // Carries the thing from a press on it so that it ends on `target`; false
  // when no path stays on the screen.
  bool Carry(SceneObject& thing, Vec3 target, float lift) {
    thing.GetComponent<Carried>()->lift = lift;
    const auto press = TouchAim::PressPoint(thing);
    if (!press) return false;
    const auto drag =
        TouchAim::DragPath(*press, Camera::WorldToScreen(thing.position()), Camera::WorldToScreen(target), lift, 18);
    if (!drag) return false;
    InputDriver(*engine, kFrame).Drag(drag->path, drag->frames * kFrame);
    return true;
  }

  EventSystem events;
};

TEST_F(TouchAimTest, ADragLeavesTheCarriedThingExactlyOnItsTarget) {
  const struct {
    const char* what;
    Vec3 target;
    float lift;
    float pixelRatio;
  } cases[] = {
      {"far, riding above the finger", {6, -3, 0}, 100, 1},
      {"far, under the finger", {-5, 2, 0}, 0, 1},
      {"far on a phone's wider drag threshold", {4, 1, 0}, 100, 3},
      {"shorter than two steps past the threshold", {0.1f, 0.05f, 0}, 0, 1},
      {"the finger stays where it is, the lift alone carries it", {0, 1, 0}, 100, 1},
      {"short on a phone", {0.3f, 0, 0}, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(1920, 1080, c.pixelRatio);
    SceneObject* thing = Thing("Thing", {0, 0, 0});
    thing->AddComponent<Carried>();
    ASSERT_TRUE(Carry(*thing, c.target, c.lift));
    EXPECT_NEAR(thing->position().x, c.target.x, 0.005f);
    EXPECT_NEAR(thing->position().y, c.target.y, 0.005f);
    SceneObject::Destroy(thing);
    Frames(1);
  }
}

TEST_F(TouchAimTest, NoDragWhenTheFingerWouldHaveToLeaveTheScreen) {
  SceneObject* thing = Thing("Thing", {0, 0, 0});
  thing->AddComponent<Carried>();
  // Riding a pixel short of the screen's height above the finger, it cannot get low.
  EXPECT_FALSE(Carry(*thing, {0, -5, 0}, 1000));
  EXPECT_EQ(thing->position().y, 0);
}

TEST_F(TouchAimTest, APressGoesWhereTheThingIsNotCoveredAndNowhereWhenItIsAll) {
  SceneObject* below = Thing("Below", {0, 0, 0});
  SceneObject* half = Thing("HalfOver", {0.5f, 0, 0}, 1);
  const auto press = TouchAim::PressPoint(*below);
  ASSERT_TRUE(press);
  EXPECT_LT(press->x, Camera::WorldToScreen({0, 0, 0}).x) << "on its uncovered left half";
  for (Vec2 p : TouchAim::PressPoints(*below)) EXPECT_LT(p.x, 960) << "every point offered reaches it";

  half->setLocalPosition({0, 0, 0});
  half->setLocalScale({1.5f, 1.5f, 1});
  EXPECT_FALSE(TouchAim::PressPoint(*below));
  EXPECT_TRUE(TouchAim::PressPoint(*half));
}
}  // namespace
