/*
 * Drives a snapping carousel with simulated flicks, holds and arrow taps, and checks where its
 * content comes to rest. Most tests use a small hand-built list whose numbers can be worked out on
 * paper; the last one loads the game's room carousel from its template. The content starts beyond
 * the first element, so tests wait two seconds for it to settle before they touch it. After that,
 * p() gives the position along the list and ExpectAtRestOn checks the index, the centring and the
 * scales together.
 */
#include "game/menus/ScrollRectSnapController.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/GameHarness.h"

namespace {
constexpr float kFocused = 1.0f;
constexpr float kUnfocused = 0.5f;
const Vec2 kCentre{960, 540};

// Four 200 x 100 elements 50 apart on a 1920 x 1080 screen, where one canvas
// unit is one pixel: the snap positions are 375, 125, -125 and -375 along the
// list, half the pitch is 125. The viewport sits at the screen's centre, the
// arrows left and right of it.
class CarouselTest : public GameHarness {
 protected:
  // Each call boots a new game, so a test can build several carousels in turn. The carousel's
  // fields are set after it is added but while the construction scope is still open, and the tests
  // find the layout finished once this returns.
  void Build(bool horizontal, Vec2 gridCellSize = {200, 100}) {
    HeadlessOptions options;
    options.contentDir = "";
    Boot(options);
    Engine::ConstructionScope scope(runtime->engine());
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    SceneObject* view = SceneObject::Create("Viewport", canvas);
    view->AddComponent<RectTransform>();
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();

    SceneObject* content = SceneObject::Create("Content", view);
    contentRect = content->AddComponent<RectTransform>();
    grid = content->AddComponent<GridLayoutGroup>();
    grid->setCellSize(gridCellSize);
    scroll->content = contentRect;
    for (int i = 0; i < 4; ++i) {
      SceneObject* element = SceneObject::Create("Element" + std::to_string(i), content);
      element->AddComponent<RectTransform>();
      element->AddComponent<Image>();
    }
    carousel = content->AddComponent<ScrollRectSnapController>();
    carousel->horizontalList = horizontal;
    // The snap positions follow from these sizes. Horizontally the content is 4 x 200 + 3 x 50 =
    // 950 long, so the first element is centred at 950 / 2 - 200 / 2 = 375 and the others follow
    // 250 apart. Vertically it is 4 x 100 + 3 x 50 = 550 long, which gives 225 and steps of 150.
    carousel->cellSizeX = 200;
    carousel->cellSizeY = 100;
    carousel->spacing = 50;
    carousel->lerpingSpeed = 0.25f;
    carousel->focusedElementScale = kFocused;
    carousel->unfocusedElementsScale = kUnfocused;
    carousel->backwardButton = Arrow("Backward", canvas, {-400, -300}, "BackwardButtonPressed");
    carousel->forwardButton = Arrow("Forward", canvas, {400, -300}, "ForwardButtonPressed");
  }

  SceneObject* Arrow(const std::string& name, SceneObject* canvas, Vec2 at, const std::string& operation) {
    SceneObject* arrow = SceneObject::Create(name, canvas);
    auto* rect = arrow->AddComponent<RectTransform>();
    rect->setAnchoredPosition(at);
    arrow->AddComponent<Image>();
    auto* button = arrow->AddComponent<Button>();
    // A white disabled tint changes no colour, so a faded arrow must have been faded through its
    // image colour.
    button->setDisabledTint({1, 1, 1, 1});
    // The target is looked up by path, so the arrows have to be made after the content.
    button->onClick = {Binding{Any("Canvas/Viewport/Content"), operation, {}}};
    return arrow;
  }

  // The content's position along the list.
  float p() const {
    const Vec3 at = contentRect->object().localPosition();
    return carousel->horizontalList ? at.x : at.y;
  }
  float ScaleOf(int element) { return Any("Element" + std::to_string(element))->localScale().x; }
  Vec3 WorldOf(const std::string& path) { return Any(path)->position(); }
  bool LooksActive(const std::string& arrow) {
    return Get<Image>(arrow)->color() == Color(1, 1, 1, 1) && Get<Button>(arrow)->interactable();
  }
  bool LooksInactive(const std::string& arrow) {
    return Get<Image>(arrow)->color() == Color(1, 1, 1, 0.3f) && !Get<Button>(arrow)->interactable();
  }
  // The comparison is exact on purpose: a position on the way to a snap point must not count as
  // one.
  bool IsSnapPosition(float x) const {
    for (float s : carousel->snapPositions)
      if (s == x) return true;
    return false;
  }
  void ExpectAtRestOn(int element) {
    EXPECT_EQ(carousel->currentCharacter, element);
    EXPECT_NEAR(Vec3::Distance(WorldOf("Element" + std::to_string(element)), WorldOf("Viewport")), 0, 1e-4)
        << "element " << element << " sits at the viewport's centre";
    // The scales must be exact too, so a carousel that is still creeping towards its target fails
    // here.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ScaleOf(i), i == element ? kFocused : kUnfocused) << "element " << i << " at rest on " << element;
  }

  ScrollRect* scroll = nullptr;
  RectTransform* contentRect = nullptr;
  GridLayoutGroup* grid = nullptr;
  ScrollRectSnapController* carousel = nullptr;
};

TEST_F(CarouselTest, SetUpShapesOneRowAroundOneVisibleElementAndIsPulledInOntoTheFirst) {
  Build(true);
  EXPECT_EQ(carousel->snapPositions, (std::vector<float>{375, 125, -125, -375}));
  EXPECT_EQ(Get<RectTransform>("Viewport")->size(), (Vec2{200, 100}));
  EXPECT_EQ(contentRect->size(), (Vec2{950, 100}));
  // 850 is 475, half the content's length, beyond the first snap position at 375.
  EXPECT_EQ(contentRect->anchoredPosition().x, 850) << "starts past the first end";
  EXPECT_EQ(grid->spacing(), (Vec2{50, 0}));
  EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(grid->constraintCount(), 1);
  EXPECT_TRUE(scroll->horizontal());
  EXPECT_FALSE(scroll->vertical());
  EXPECT_EQ(ScaleOf(0), kFocused);
  EXPECT_EQ(ScaleOf(3), kUnfocused);

  Seconds(2);
  EXPECT_EQ(p(), 375);
  ExpectAtRestOn(0);
  EXPECT_TRUE(LooksInactive("Backward"));
  EXPECT_TRUE(LooksActive("Forward"));
}

TEST_F(CarouselTest, AFlickCoastsUntilSlowerThanAHundredThenSnaps) {
  Build(true);
  Seconds(2);
  // The finger moves at about 400 units a second. The drag alone takes the content from 375 to no
  // less than 275, still on the first element's side of the midpoint at 250, so it is the coasting
  // that reaches the second element.
  Drag(kCentre, kCentre + Vec2{-100, 0}, 0.25);
  ASSERT_GE(std::fabs(scroll->velocity().x), 200) << "released with speed";

  int coastingFrames = 0;
  bool snapped = false;
  for (int frame = 0; frame < 600 && !snapped; ++frame) {
    // Read before the frame runs, because this is the speed that the carousel finds when it
    // decides in that frame. The loop gives up after 600 frames, or ten seconds.
    const float speed = std::fabs(scroll->velocity().x);
    Frames(1);
    const bool snapping = IsSnapPosition(carousel->newLerpPosition.x);
    if (speed >= 100) {
      ASSERT_FALSE(snapping) << "snapping at " << speed << " units a second";
      ++coastingFrames;
    } else {
      ASSERT_TRUE(snapping) << "no snap at " << speed << " units a second";
      snapped = true;
    }
  }
  EXPECT_GT(coastingFrames, 10);
  Seconds(1);
  ExpectAtRestOn(1);
}

TEST_F(CarouselTest, ArrowsStepOneElementAndLockForFourTenthsOfASecond) {
  Build(true);
  Seconds(2);
  ASSERT_TRUE(Tap("Forward"));
  // Falls within the lock of the tap before it and is lost; otherwise the content would end at
  // -125 instead of 125.
  ASSERT_TRUE(Tap("Forward"));
  Seconds(1);
  EXPECT_EQ(p(), 125);
  ExpectAtRestOn(1);
  EXPECT_TRUE(LooksActive("Backward"));

  // Locked for 0.4 s: a press 0.35 s later is lost, one 0.45 s later steps
  // (a tap clicks on its second frame).
  ASSERT_TRUE(Tap("Forward"));
  Seconds(0.35 - 2.0 / 60);
  ASSERT_TRUE(Tap("Forward"));
  Seconds(1);
  ExpectAtRestOn(2);
  ASSERT_TRUE(Tap("Forward"));
  Seconds(0.45 - 2.0 / 60);
  ASSERT_TRUE(Tap("Forward"));
  Seconds(1);
  EXPECT_EQ(p(), -375);
  ExpectAtRestOn(3);
  EXPECT_TRUE(LooksInactive("Forward"));
  EXPECT_TRUE(LooksActive("Backward"));

  // Calls the operation directly, since the disabled button would swallow a tap. The carousel
  // itself has to stop at the last element.
  carousel->ForwardButtonPressed();
  Seconds(1);
  ExpectAtRestOn(3);

  ASSERT_TRUE(Tap("Backward"));
  Seconds(1);
  ExpectAtRestOn(2);
}

TEST_F(CarouselTest, ATouchAnywhereStopsASnapWhereTheContentIs) {
  Build(true);
  // Slower than the 0.25 from Build, so that the snap is still under way when the touch arrives.
  carousel->lerpingSpeed = 0.05f;
  Seconds(2);
  // Slowly enough to snap at the release: back towards the first element.
  Drag(kCentre, kCentre + Vec2{-70, 0}, 1.0);
  // At about 70 units a second the release is below the coasting limit of 100, and near 305 the
  // content is still closest to the first element at 375.
  const float released = p();
  Frames(2);
  const float moving = p();
  ASSERT_GT(moving, released);
  ASSERT_LT(moving, 370) << "snapping back, not yet there";

  // This point lies far outside the viewport, which covers 860 to 1060 by 490 to 590, so the touch
  // stops the snap without hitting the list.
  Input::PushPointerDown({100, 100});
  Frames(1);
  // The first frame takes in the touch; from then on the content must not move for 20 frames.
  const float held = p();
  Frames(20);
  EXPECT_EQ(p(), held);
  Input::PushPointerUp({100, 100});
  Seconds(3);
  ExpectAtRestOn(0);
}

TEST_F(CarouselTest, HalfwayBetweenTwoElementsBothHaveTheMeanScale) {
  // The last element is left out because it has no neighbour after it.
  for (int element : {0, 1, 2}) {
    Build(true);
    Seconds(2);
    // Hold the content by a drag at the point half a pitch past element c.
    const float target = carousel->snapPositions[element] - 125;
    Input::PushPointerDown(kCentre);
    Frames(1);
    // The first move of 10 pixels only starts the drag, and the content follows the finger from
    // there. It rests at 375, so the next move is the target minus 375: for element 1 the target
    // is 125 - 125 = 0 and the move is -375. The pointer is never released, so no snap disturbs
    // the measurement.
    const Vec2 dragStart = kCentre + Vec2{-10, 0};
    Input::PushPointerMove(dragStart);
    Frames(1);
    Input::PushPointerMove(dragStart + Vec2{target - 375, 0});
    Frames(2);
    ASSERT_NEAR(p(), target, 1e-3);
    EXPECT_NEAR(ScaleOf(element), (kFocused + kUnfocused) / 2, 1e-3) << "halfway after " << element;
    EXPECT_NEAR(ScaleOf(element + 1), (kFocused + kUnfocused) / 2, 1e-3) << "halfway after " << element;
  }
}

TEST_F(CarouselTest, AVerticalCarouselRunsTheOtherWayAndTakesItsCellSizeFromItsFields) {
  // With a cell size of zero in the grid, the carousel has to fill in 200 x 100 from its own
  // fields.
  Build(false, {0, 0});
  EXPECT_EQ(grid->cellSize(), (Vec2{200, 100}));
  EXPECT_EQ(grid->spacing(), (Vec2{0, 50}));
  EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(contentRect->size(), (Vec2{200, 550}));
  EXPECT_EQ(carousel->snapPositions, (std::vector<float>{225, 75, -75, -225}));
  EXPECT_FALSE(scroll->horizontal());
  EXPECT_TRUE(scroll->vertical());

  Seconds(2);
  // The first element rests at the last snap position in the list, and stepping forward raises the
  // value, from -225 to -75.
  EXPECT_EQ(p(), -225);
  ExpectAtRestOn(0);
  EXPECT_TRUE(LooksInactive("Backward"));
  EXPECT_TRUE(LooksActive("Forward"));

  ASSERT_TRUE(Tap("Forward"));
  Seconds(1);
  EXPECT_EQ(p(), -75);
  ExpectAtRestOn(1);
  EXPECT_TRUE(LooksActive("Backward"));
}
}  // namespace

namespace {
// The map's carousel as content makes it: eight room entries.
class RoomCarouselContentTest : public GameHarness {};

TEST_F(RoomCarouselContentTest, TheMapCarouselRestsOnRoomOneAndStepsAndDragsThroughTheRooms) {
  Boot();
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  ASSERT_NE(ResourceStore::Current().LoadTemplate("Prefabs/RoomCarousel")->Instantiate(canvas), nullptr);
  auto* carousel = Get<ScrollRectSnapController>("RoomCarousel/Viewport/Content");
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(carousel->snapPositions.size(), 8u);
  auto centred = [&](int room) {
    return Vec3::Distance(Any("ButtonPlayRoom" + std::to_string(room))->position(),
                          Any("RoomCarousel/Viewport")->position()) < 1e-3f;
  };
  Seconds(2);
  EXPECT_TRUE(centred(1));
  EXPECT_FALSE(Get<Button>("ButtonBackward")->interactable());

  ASSERT_TRUE(Tap("ButtonForward"));
  Seconds(1);
  // The index counts from zero and the room names from one, so index 1 is room 2.
  EXPECT_EQ(carousel->currentCharacter, 1);
  EXPECT_TRUE(centred(2));

  // A drag started on the room in view, by most of a pitch, settles on the next room.
  const Vec2 from = *InputDriver::ScreenPointOf("ButtonPlayRoom2");
  Drag(from, from + Vec2{-400, 0}, 1.5);
  Seconds(2);
  EXPECT_EQ(carousel->currentCharacter, 2);
  EXPECT_TRUE(centred(3));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}
}  // namespace
