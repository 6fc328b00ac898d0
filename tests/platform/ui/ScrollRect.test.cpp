#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/input/PointerEventData.h"
#include "tests/platform/ui/UIScene.h"

namespace {
// A 400 x 200 viewport at the centre of the screen over a 1000 x 200 strip
// whose left edge starts at the viewport's left edge: the strip can move
// from 0 (left end) to -600 (right end). One canvas unit is one pixel here.
class ScrollRectTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    RectTransform* view = MakeRect("Viewport", canvas, {400, 200});
    scroll = view->object().AddComponent<ScrollRect>();
    scroll->setVertical(false);
    content = MakeRect("Content", &view->object(), {1000, 200});
    content->setAnchorMin({0, 0.5f});
    content->setAnchorMax({0, 0.5f});
    content->setPivot({0, 0.5f});
    content->setAnchoredPosition({0, 0});
    scroll->content = content;
  }

  // A drag from the centre, moving `step` pixels across in each of `frames` frames.
  void Drag(float step, int frames, bool release = true) {
    PointerEventData e;
    e.position = {960, 540};
    scroll->OnBeginDrag(e);
    for (int i = 0; i < frames; ++i) {
      e.position.x += step;
      scroll->OnDrag(e);
      Frames(1);
    }
    if (release) scroll->OnEndDrag(e);
  }
  float x() const { return content->anchoredPosition().x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsADragAndCoastsToRestAfterIt) {
  Drag(-20, 5);
  EXPECT_NEAR(x(), -100, 1e-3);
  const float released = scroll->velocity().x;
  EXPECT_LT(released, -500) << "the flick's speed is kept";

  float previousSpeed = std::fabs(released), previousX = x();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const float speed = std::fabs(scroll->velocity().x);
    EXPECT_LT(speed, previousSpeed) << "slows down every frame, frame " << i;
    EXPECT_LT(x(), previousX) << "keeps moving the same way, frame " << i;
    previousSpeed = speed;
    previousX = x();
  }
  Seconds(6);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  const float rest = x();
  Frames(10);
  EXPECT_EQ(x(), rest);
  EXPECT_LT(rest, -300);
  EXPECT_GE(rest, -600.5f);
}

TEST_F(ScrollRectTest, ASetVelocityCoastsByTheDecelerationRate) {
  content->setAnchoredPosition({-100, 0});
  scroll->setVelocity({-300, 0});
  Frames(1);
  EXPECT_NEAR(scroll->velocity().x, -300 * std::pow(0.135f, 1 / 60.0f), 1e-2);
  Seconds(6);
  // Coasting covers v / ln(1 / rate) in all: about 150 units.
  EXPECT_NEAR(x(), -100 - 300 / std::log(1 / 0.135f), 3);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));

  scroll->setVelocity({-300, 0});
  scroll->StopMovement();
  const float before = x();
  Frames(3);
  EXPECT_EQ(x(), before);
}

TEST_F(ScrollRectTest, PastAnEndTheDragShowsLessAndTheContentIsPulledBack) {
  Drag(20, 4, false);
  EXPECT_GT(x(), 0);
  EXPECT_LT(x(), 60) << "an 80-unit pull shows as less";
  Drag(20, 1);
  Seconds(1.5);
  EXPECT_NEAR(x(), 0, 0.5);
  EXPECT_EQ(scroll->velocity().x, 0);

  content->setAnchoredPosition({-550, 0});
  scroll->setVelocity({-2000, 0});  // a flick past the right end comes back to it
  Seconds(3);
  EXPECT_NEAR(x(), -600, 0.5);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnds) {
  scroll->setMovementType(ScrollRect::MovementType::Clamped);
  Drag(20, 5);
  EXPECT_NEAR(x(), 0, 1e-3);
  content->setAnchoredPosition({-550, 0});
  scroll->setVelocity({-2000, 0});
  Frames(20);
  EXPECT_NEAR(x(), -600, 1e-3);
}

TEST_F(ScrollRectTest, OnlyTheScrollingAxisMoves) {
  PointerEventData e;
  e.position = {960, 540};
  scroll->OnBeginDrag(e);
  e.position = {900, 600};
  scroll->OnDrag(e);
  EXPECT_NEAR(x(), -60, 1e-3);
  EXPECT_EQ(content->anchoredPosition().y, 0);
}
}  // namespace
