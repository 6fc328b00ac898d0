/*
 * Feeds pointer input to an EventSystem inside an engine stepped by hand and checks which scene
 * objects get which callbacks, and in what order. Small handler components append "object.event"
 * strings to one shared list, which Take() empties for comparison. The fixture builds world
 * sprites, canvases and images for them to sit on. Input goes in either through Press, MoveTo and
 * Release, at one frame per event, or through InputDriver, which steps the engine by itself.
 * Events must be taken after each gesture, or they show up in the next comparison.
 */
#include "platform/input/EventSystem.h"

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Device.h"
#include "platform/core/Layers.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputDriver.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using Events = std::vector<std::string>;
// Shared by the handler components of all tests here. It outlives a single test, so SetUp clears
// it.
Events gEvents;

void Note(const Component& c, const char* what) { gEvents.push_back(c.object().name() + "." + what); }

// Down, up, exit and tap: what a button takes.
class TapTarget : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerExitHandler,
                  public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
  void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
  void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
  void OnPointerClick(PointerEventData&) override { Note(*this, "tap"); }
};

// The drag events: what a scroll view takes.
class DragTarget : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override {
    Note(*this, "begin");
    // Kept as a copy, so that the values at the start of the drag can still be compared after
    // later events.
    atBegin = e;
  }
  void OnDrag(PointerEventData&) override { Note(*this, "drag"); }
  void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
  PointerEventData atBegin;
};

// Both, as an item of a room takes them.
class TouchTarget : public TapTarget, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { Note(*this, "begin"); }
  void OnDrag(PointerEventData&) override { Note(*this, "drag"); }
  void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
};

// Keeps its object under the finger while dragged, as items and tools do.
class FollowTarget : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  // Measured from the press point and not from where the drag began, so the pixels spent on
  // reaching the threshold are not lost. An object at (1, 1) pressed at (1.5, 1.5) gets the offset
  // (-0.5, -0.5); with the pointer at (4.5, -0.5) it then stands at (4, -1).
  void OnBeginDrag(PointerEventData& e) override { grabOffset = object().position() - e.PressWorldPosition(); }
  void OnDrag(PointerEventData& e) override { object().setPosition(e.WorldPosition() + grabOffset); }
  Vec3 grabOffset;
};

// Switches its object off as soon as it is pressed.
class VanishOnDown : public Component, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEventData&) override { object().SetActive(false); }
};

// 1920 x 1080 pixels: 100 pixels to the world unit, world (0, 0) at (960, 540).
class EventSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1920, 1080);
    // Listed from bottom to top. The stacking tests below depend on MOVE lying over Items and
    // Items over Default.
    Layers::SetSortingLayers({"Default", "Items", "MOVE"});
    engine->AddSystem(&events);
    gEvents.clear();
  }

  // A 2 x 2 box, with a sprite renderer that gives it its sorting.
  SceneObject* WorldObject(const std::string& name, Vec3 at, SceneObject* parent = nullptr,
                           const std::string& sortingLayer = "Default", int sortingOrder = 0) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->setLocalPosition(at);
    o->AddComponent<BoxCollider2D>()->setSize({2, 2});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->setSortingLayerName(sortingLayer);
    sprite->setSortingOrder(sortingOrder);
    return o;
  }
  // A root canvas; at this screen size one canvas unit is one pixel.
  static SceneObject* MakeCanvas(const std::string& name, const std::string& sortingLayer, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->setSortingLayerName(sortingLayer);
    canvas->setSortingOrder(sortingOrder);
    return o;
  }
  // A 200 x 200 image at the canvas centre, which is the world origin.
  static SceneObject* MakeImage(const std::string& name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<RectTransform>()->setSizeDelta({200, 200});
    o->AddComponent<Image>();
    return o;
  }
  static Vec2 ScreenOf(Vec3 world) { return Camera::WorldToScreen(world); }
  void Press(Vec2 at, int id = 0) {
    // The push is followed by a frame because the handlers are called while the engine steps.
    // Tests that want several events in one frame push them directly instead of using these
    // helpers.
    Input::PushPointerDown(at, id);
    Frames(1);
  }
  void MoveTo(Vec2 at, int id = 0) {
    Input::PushPointerMove(at, id);
    Frames(1);
  }
  void Release(Vec2 at, int id = 0) {
    Input::PushPointerUp(at, id);
    Frames(1);
  }
  // The swap leaves gEvents empty, so an expectation sees just what happened since the previous
  // Take.
  static Events Take() {
    Events taken;
    taken.swap(gEvents);
    return taken;
  }

  EventSystem events;
  // The callback looks engine up when the driver steps, not when the fixture is constructed. Both
  // the callback and the driver work with kFrame, so durations given to the driver turn into whole
  // numbers of these frames.
  InputDriver driver{[this] { engine->Step(kFrame); }, kFrame};
};

struct GestureCase {
  const char* what;
  Vec2 move;  // from the press point, in pixels; released there
  Events expected;
};

// The distance is the straight line from the press point: (7, 7) is about 9.9 pixels and stays a
// tap, while (6, -8) is exactly 10 and becomes a drag, so the threshold itself counts. A drag
// gives begin and the first drag in the same frame, and its release gives up before end, with no
// tap.
TEST_F(EventSystemTest, MovingTenPixelsTurnsATapIntoADrag) {
  const GestureCase cases[] = {
      {"still", {0, 0}, {"Item.down", "Item.up", "Item.tap"}},
      {"9.9 pixels across", {9.9f, 0}, {"Item.down", "Item.up", "Item.tap"}},
      {"9.9 pixels aslant", {7, 7}, {"Item.down", "Item.up", "Item.tap"}},
      {"10 pixels across", {10, 0}, {"Item.down", "Item.begin", "Item.drag", "Item.up", "Item.end"}},
      {"10 pixels aslant, downwards", {6, -8}, {"Item.down", "Item.begin", "Item.drag", "Item.up", "Item.end"}},
      {"far", {80, 30}, {"Item.down", "Item.begin", "Item.drag", "Item.up", "Item.end"}},
  };
  // The box covers 200 pixels each way, so even the far case, 80 pixels across, ends on the item
  // and no exit gets mixed in.
  WorldObject("Item", {0, 0, 0})->AddComponent<TouchTarget>();
  const Vec2 centre = ScreenOf({0, 0, 0});
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Press(centre);
    MoveTo(centre + c.move);
    Release(centre + c.move);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(EventSystemTest, DragBeginsWhereTheThresholdIsReachedAndFollowsEveryMove) {
  WorldObject("Scroll", {0, 0, 0})->AddComponent<DragTarget>();
  auto* scroll = SceneObject::Find("Scroll")->GetComponent<DragTarget>();
  const Vec2 start = ScreenOf({0, 0, 0});
  Press(start);
  // The moves to 4 and 8 pixels are below the threshold and give no event. The one to 12 brings
  // begin together with the first drag, and the one to 16 brings the second drag.
  for (float dx : {4.0f, 8.0f, 12.0f, 16.0f}) MoveTo(start + Vec2{dx, 0});
  Release(start + Vec2{16, 0});
  EXPECT_EQ(Take(), (Events{"Scroll.begin", "Scroll.drag", "Scroll.drag", "Scroll.end"}));
  EXPECT_EQ(scroll->atBegin.position, start + Vec2(12, 0));
  EXPECT_EQ(scroll->atBegin.pressPosition, start);
  // The delta is the step from the previous move, 12 - 8 = 4, and not the 12 pixels covered since
  // the press. The moves below the threshold have therefore been tracked, though nobody was told
  // of them.
  EXPECT_EQ(scroll->atBegin.delta, Vec2(4, 0));
  EXPECT_TRUE(scroll->atBegin.dragging);
  EXPECT_EQ(scroll->atBegin.draggedObject, SceneObject::Find("Scroll"));
}

// The button has no drag handler here or above it, so moving far beyond the threshold does not end
// its press. Other gets nothing although the pointer passes over it and is released there, since
// the press did not start on it. Coming back to the button and leaving it again gives no second
// exit, and the release after an exit gives up without a tap.
TEST_F(EventSystemTest, ExitComesOnceWhenTheHeldPointerLeavesAndUpStillComesToThePressedObject) {
  WorldObject("Button", {0, 0, 0})->AddComponent<TapTarget>();
  WorldObject("Other", {3, 0, 0})->AddComponent<TapTarget>();
  const Vec2 centre = ScreenOf({0, 0, 0});
  Press(centre);
  MoveTo(centre + Vec2{60, 0});   // still on the button
  MoveTo(ScreenOf({3, 0, 0}));    // onto another target
  MoveTo(centre);                 // back
  MoveTo(ScreenOf({0, 4, 0}));    // off everything
  Release(ScreenOf({3, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Button.down", "Button.exit", "Button.up"}));

  // Released just over the edge on a neighbour, too near for a drag: no tap for either.
  WorldObject("Left", {-5, 0, 0})->AddComponent<TapTarget>();
  WorldObject("Right", {-3, 0, 0})->AddComponent<TapTarget>();
  // Left spans x from -6 to -4 and Right from -4 to -2, so the pointer crosses the shared edge in
  // 0.06 units, which is 6 pixels. No move is pushed in between: the release position alone is
  // enough to produce the exit.
  Press(ScreenOf({-4.03f, 0, 0}));
  Release(ScreenOf({-3.97f, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Left.down", "Left.exit", "Left.up"}));
}

// The object that is hit is just the start of the search. The press and the drag are looked up
// separately on the way to the root, so one gesture can give its down to Button and its drags to
// Scroll.
TEST_F(EventSystemTest, TheNearestObjectUpTheTreeWithAHandlerTakesEachEvent) {
  // A button whose label and icon are hit: it takes the touch, and moving
  // from the label to the icon does not leave it.
  SceneObject* button = SceneObject::Create("Button");
  button->AddComponent<TapTarget>();
  WorldObject("Label", {0, 0, 0}, button);
  WorldObject("Icon", {2, 0, 0}, button);
  // A scroll view above it takes the drags the button has no handler for.
  SceneObject* scroll = SceneObject::Create("Scroll");
  scroll->AddComponent<DragTarget>();
  button->SetParent(scroll);

  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Button.down", "Button.up", "Button.tap"}));

  // The scroll view takes the drag: the button's press ends when it begins,
  // with no second release afterwards.
  driver.Drag(ScreenOf({0, 0, 0}), ScreenOf({0, 4, 0}), 3 * kFrame);
  // The three frames of movement give three drags, with begin ahead of the first. Button and
  // Scroll are different objects, so the button's up comes before begin; where one object takes
  // both roles, up waits for the release and comes just before end.
  EXPECT_EQ(Take(), (Events{"Button.down", "Button.exit", "Button.up", "Scroll.begin", "Scroll.drag", "Scroll.drag", "Scroll.drag",
                            "Scroll.end"}));

  // A handler on the object hit itself comes before its parent's.
  SceneObject::Find("Label")->AddComponent<TapTarget>();
  // The press now belongs to the Label alone. The Icon is its sibling and not its child, so moving
  // there counts as leaving: exit and up go to the Label before the drag passes to Scroll.
  Input::PushPointerDown(ScreenOf({0, 0, 0}));
  Frames(1);
  Input::PushPointerMove(ScreenOf({2, 0, 0}));
  Frames(1);
  Input::PushPointerUp(ScreenOf({2, 0, 0}));
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Label.down", "Label.exit", "Label.up", "Scroll.begin", "Scroll.drag", "Scroll.end"}));
}

// How one object is sorted in a stacking case. The layer is compared first, then the order; z
// decides when those two tie, the smaller value being nearer the camera, and scene order comes
// last.
struct Drawn {
  const char* sortingLayer;
  int sortingOrder;
  float z;
};

struct StackCase {
  const char* what;
  Drawn first, second;  // created in this order, second a later sibling
  const char* winner;
};

TEST_F(EventSystemTest, TheTopMostWorldObjectAsDrawnTakesTheTap) {
  // Where First is the winner it wins although Second has the advantage of being the later
  // sibling, so the rule named in the row has to outrank scene order. In the third row Second also
  // has order 100 against 0 and still loses to the layer.
  const StackCase cases[] = {
      {"same sorting: the later sibling is drawn over", {"Default", 0, 0}, {"Default", 0, 0}, "Second"},
      {"a higher order wins over scene order", {"Default", 5, 0}, {"Default", 4, 0}, "First"},
      {"a higher layer wins over a higher order", {"MOVE", 0, 0}, {"Items", 100, 0}, "First"},
      {"a higher layer wins when created first", {"Items", 0, 0}, {"Default", 0, 0}, "First"},
      {"nearer the camera wins a tie", {"Items", 2, -1}, {"Items", 2, 0}, "First"},
      {"an unknown layer counts as Default", {"NoSuchLayer", 1, 0}, {"Default", 0, 0}, "First"},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* first = WorldObject("First", {0, 0, c.first.z}, nullptr, c.first.sortingLayer, c.first.sortingOrder);
    SceneObject* second = WorldObject("Second", {0.5f, 0, c.second.z}, nullptr, c.second.sortingLayer, c.second.sortingOrder);
    first->AddComponent<TapTarget>();
    second->AddComponent<TapTarget>();
    // First spans x from -1 to 1 and Second from -0.5 to 1.5, so a tap at 0.25 hits both and the
    // sorting decides.
    driver.Tap(ScreenOf({0.25f, 0, 0}));
    const std::string winner = c.winner;
    EXPECT_EQ(Take(), (Events{winner + ".down", winner + ".up", winner + ".tap"}));
    // Destroyed objects stay until the end of the frame. Without the step below, this pair would
    // still be in the scene when the next case builds its own.
    SceneObject::Destroy(first);
    SceneObject::Destroy(second);
    Frames(1);
  }
}

struct CanvasCase {
  const char* what;
  Drawn sprite, canvas;  // the sprite is created first
  const char* winner;
};

TEST_F(EventSystemTest, TheTopMostHitWinsAcrossCanvasesAndWorldSprites) {
  // Sprites and canvases are ranked by the same keys. The canvas is created after the sprite and
  // so wins a full tie; the last row puts the sprite at z -1 to turn that round.
  const CanvasCase cases[] = {
      {"a canvas on a higher layer", {"Items", 50, 0}, {"MOVE", 0, 0}, "Button"},
      {"a sprite on a higher layer", {"MOVE", 0, 0}, {"Items", 50, 0}, "Item"},
      {"a canvas with a higher order", {"Items", 1, 0}, {"Items", 2, 0}, "Button"},
      {"a sprite with a higher order", {"Items", 3, 0}, {"Items", 2, 0}, "Item"},
      {"a tie goes to the one drawn later", {"Items", 0, 0}, {"Items", 0, 0}, "Button"},
      {"a tie goes to the one nearer the camera", {"Items", 0, -1}, {"Items", 0, 0}, "Item"},
  };
  for (const CanvasCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject* item = WorldObject("Item", {0, 0, c.sprite.z}, nullptr, c.sprite.sortingLayer, c.sprite.sortingOrder);
    item->AddComponent<TapTarget>();
    SceneObject* canvas = MakeCanvas("Canvas", c.canvas.sortingLayer, c.canvas.sortingOrder);
    canvas->setLocalPosition({0, 0, c.canvas.z});
    MakeImage("Button", canvas)->AddComponent<TapTarget>();
    // Both targets cover the same 200 x 200 pixels round the centre: the box as 2 x 2 units of 100
    // pixels, the image as 200 x 200 canvas units.
    driver.Tap(ScreenOf({0, 0, 0}));
    const std::string winner = c.winner;
    EXPECT_EQ(Take(), (Events{winner + ".down", winner + ".up", winner + ".tap"}));
    SceneObject::Destroy(item);
    SceneObject::Destroy(canvas);
    Frames(1);
  }

  // Between canvases the same rules hold; inside one, the later child is on top.
  SceneObject* back = MakeCanvas("Back", "MOVE", 5);
  SceneObject* front = MakeCanvas("Front", "MOVE", 6);
  MakeImage("BackButton", back)->AddComponent<TapTarget>();
  MakeImage("FrontButton", front)->AddComponent<TapTarget>();
  // A sibling of FrontButton, placed over it and without a handler. Neither it nor the canvas
  // above it takes the tap, and the search does not go on to FrontButton or BackButton underneath,
  // so the first tap is lost.
  MakeImage("FrontLabel", front);
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_TRUE(Take().empty());
  // An image that is no raycast target is left out of the hits, which uncovers FrontButton.
  SceneObject::Find("FrontLabel")->GetComponent<Image>()->setRaycastTarget(false);
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Events{"FrontButton.down", "FrontButton.up", "FrontButton.tap"}));
  // Order 4 puts the whole front canvas below Back with its 5, so the same tap now reaches the
  // other button. The order is thus read at the time of the tap and not fixed when the canvas is
  // created.
  front->GetComponent<Canvas>()->setSortingOrder(4);
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Events{"BackButton.down", "BackButton.up", "BackButton.tap"}));
}

// The stack from bottom to top is Item (Items, 0), Button (Items, 1), the blocker (MOVE, 0) and
// Pointer (MOVE, 1), the last one off to the side at x = 3. The test lowers the blocker and then
// hides the canvas to uncover one level after the other.
TEST_F(EventSystemTest, ARaisedBlockerStopsTapsAndDragsOnEverythingDrawnBelowIt) {
  SceneObject* item = WorldObject("Item", {0, 0, 0}, nullptr, "Items", 0);
  item->AddComponent<TouchTarget>();
  SceneObject* hud = MakeCanvas("Hud", "Items", 1);
  MakeImage("Button", hud)->AddComponent<TapTarget>();
  SceneObject* overlay = MakeCanvas("Overlay", "MOVE", 0);
  auto* blocker = SceneObject::Create("BlockAll", overlay)->AddComponent<InputBlocker>();
  // Drawn over the blocker: still touchable.
  WorldObject("Pointer", {3, 0, 0}, nullptr, "MOVE", 1)->AddComponent<TapTarget>();

  blocker->setBlocksRaycasts(true);
  driver.Tap(ScreenOf({0, 0, 0}));
  driver.Drag(ScreenOf({0, 0, 0}), ScreenOf({0, -3, 0}), 4 * kFrame);
  driver.Tap(ScreenOf({0, -3, 0}));  // where nothing but the blocker is
  EXPECT_TRUE(Take().empty());
  // What lies under a raised blocker is dropped from the hit list altogether, not merely listed
  // after it. Item and Button are both at this point, yet one hit remains.
  const auto hits = PointerRaycaster::RaycastAll(ScreenOf({0, 0, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, &blocker->object());
  driver.Tap(ScreenOf({3, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Pointer.down", "Pointer.up", "Pointer.tap"}));

  blocker->setBlocksRaycasts(false);
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Button.down", "Button.up", "Button.tap"}));
  hud->SetActive(false);
  // All the movement falls into one frame. The 300 pixels pass the box edge, 100 pixels from the
  // centre, as well as the threshold, so exit comes first, then begin and a single drag. Item
  // takes both taps and drags, so its press lasts until the release and up comes just before end.
  driver.Drag(ScreenOf({0, 0, 0}), ScreenOf({0, -3, 0}), kFrame);
  EXPECT_EQ(Take(), (Events{"Item.down", "Item.exit", "Item.begin", "Item.drag", "Item.up", "Item.end"}));
}

TEST_F(EventSystemTest, ATopObjectWithoutHandlersKeepsTheTouchFromWhatLiesBelow) {
  WorldObject("Below", {0, 0, 0})->AddComponent<TapTarget>();
  // Same place and same sorting as Below but created later, so it is the one on top.
  SceneObject* cover = WorldObject("Cover", {0, 0, 0});
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_TRUE(Take().empty());
  // Without its collider the cover is not hit at all.
  cover->GetComponent<BoxCollider2D>()->setEnabled(false);
  // The sprite renderer of the cover is still there: a world object is hit through its collider,
  // and the renderer serves for the sorting.
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_EQ(Take(), (Events{"Below.down", "Below.up", "Below.tap"}));
}

TEST_F(EventSystemTest, HandlersThatAreOffOrSwitchTheirObjectOffGetNothingMore) {
  SceneObject* item = WorldObject("Item", {0, 0, 0});
  auto* target = item->AddComponent<TapTarget>();
  // The collider and the object stay on, so it is the disabled component alone that keeps the tap
  // from being noted.
  target->setEnabled(false);
  driver.Tap(ScreenOf({0, 0, 0}));
  EXPECT_TRUE(Take().empty());

  target->setEnabled(true);
  item->AddComponent<VanishOnDown>();
  // Its own down still comes (it is called before the one that switches the
  // object off); nothing after that does.
  driver.Drag(ScreenOf({0, 0, 0}), ScreenOf({1, 0, 0}), 2 * kFrame);
  EXPECT_EQ(Take(), (Events{"Item.down"}));
  EXPECT_FALSE(item->activeSelf());
}

TEST_F(EventSystemTest, ADraggedObjectFollowsTheFingerToTheDropPoint) {
  SceneObject* item = WorldObject("Item", {1, 1, 0});
  item->AddComponent<FollowTarget>();
  // Grabbed off centre, dropped 3 units right and 2 down, through a bend.
  driver.Drag({ScreenOf({1.5f, 1.5f, 0}), ScreenOf({1.5f, -2, 0}), ScreenOf({4.5f, -0.5f, 0})}, 0.4);
  // The result depends on the press and drop points and not on the bend at (1.5, -2): the way from
  // (1.5, 1.5) to (4.5, -0.5) is (3, -2), added to (1, 1). The tolerance leaves room for rounding
  // on the way through pixels and back.
  EXPECT_NEAR(item->position().x, 4, 1e-4);
  EXPECT_NEAR(item->position().y, -1, 1e-4);
  // Given a name, the driver presses at the centre of the object's collider. This one has no
  // offset, so the grab offset is zero and the object lands on the drop point itself. The result
  // tells whether the object was found.
  EXPECT_TRUE(driver.Drag("Item", ScreenOf({-2, 0, 0})));
  EXPECT_NEAR(item->position().x, -2, 1e-4);
  EXPECT_NEAR(item->position().y, 0, 1e-4);
  EXPECT_FALSE(driver.Drag("NoSuchItem", ScreenOf({0, 0, 0})));
}

// Counts the frames in which the primary pointer is held.
class HoldCounter : public Component {
 public:
  void Update() override { heldFrames += Input::primaryPointerHeld() ? 1 : 0; }
  int heldFrames = 0;
};
TIDY_REGISTER_COMPONENT(HoldCounter, t) {}

TEST_F(EventSystemTest, TheDriverTouchesObjectsAtTheirCollidersAndRectangles) {
  SceneObject* item = WorldObject("Item", {-4, 2, 0});
  // Moves the collider's centre to (-3, 2). At 0.5 units across it no longer covers the object's
  // own position (-4, 2), so a tap aimed there would miss.
  item->GetComponent<BoxCollider2D>()->setOffset({1, 0});
  item->GetComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
  item->AddComponent<TapTarget>();
  SceneObject* canvas = MakeCanvas("Canvas", "Default", 1);
  SceneObject* button = MakeImage("Button", canvas);
  // With 50 x 50 units centred at (300, -200), the canvas centre is well outside the button. The
  // tap by name succeeds because the driver works out the rectangle's place.
  button->GetComponent<RectTransform>()->setSizeDelta({50, 50});
  button->GetComponent<RectTransform>()->setAnchoredPosition({300, -200});
  button->AddComponent<TapTarget>();

  EXPECT_EQ(InputDriver::ScreenPointOf(*item), ScreenOf({-3, 2, 0}));
  EXPECT_TRUE(driver.Tap("Item"));
  // An object further down the tree is named by its path, with the canvas as the first part.
  EXPECT_TRUE(driver.Tap("Canvas/Button"));
  EXPECT_EQ(Take(), (Events{"Item.down", "Item.up", "Item.tap", "Button.down", "Button.up", "Button.tap"}));
  EXPECT_FALSE(driver.Tap("Canvas/NoSuchButton"));
  // The missing destination is noticed before anything is pressed: Item exists, yet it gets no
  // down, as the empty list below shows.
  EXPECT_FALSE(driver.Drag("Item", "NoSuchPlace"));
  EXPECT_TRUE(Take().empty());

  // A long press is held for its whole time and, without moving, is still a tap.
  auto* counter = SceneObject::Create("Counter")->AddComponent<HoldCounter>();
  EXPECT_TRUE(driver.LongPress("Item", 1.0));
  // One second makes 60 held frames. The frame that delivers the release is not counted, because
  // held already reads false in it.
  EXPECT_EQ(counter->heldFrames, 60);
  EXPECT_EQ(Take(), (Events{"Item.down", "Item.up", "Item.tap"}));
}

TEST_F(EventSystemTest, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
  WorldObject("A", {-3, 0, 0})->AddComponent<TapTarget>();
  WorldObject("B", {3, 0, 0})->AddComponent<TapTarget>();
  const Vec2 a = ScreenOf({-3, 0, 0}), b = ScreenOf({3, 0, 0});

  Device::setMultiTouchEnabled(false);
  Press(a, 1);
  Press(b, 2);
  // The release of an ignored finger is ignored too. If it were taken for finger 1, A would get
  // its up before its own finger lifts.
  Release(b, 2);
  Release(a, 1);
  EXPECT_EQ(Take(), (Events{"A.down", "A.up", "A.tap"}));
  // A finger that went down while another was followed stays ignored after that one lifts.
  Press(a, 1);
  Press(b, 2);
  Release(a, 1);
  MoveTo(b + Vec2{1, 0}, 2);
  Release(b, 2);
  EXPECT_EQ(Take(), (Events{"A.down", "A.up", "A.tap"}));

  Device::setMultiTouchEnabled(true);
  // Both fingers now have a press of their own: B goes through a whole tap while A is still held,
  // and A's tap follows when its finger lifts.
  Press(a, 1);
  Press(b, 2);
  Release(b, 2);
  Release(a, 1);
  EXPECT_EQ(Take(), (Events{"A.down", "B.down", "B.up", "B.tap", "A.up", "A.tap"}));
}

TEST_F(EventSystemTest, ACancelledOrLostReleaseEndsThePressWithoutATap) {
  WorldObject("Item", {0, 0, 0})->AddComponent<TouchTarget>();
  const Vec2 centre = ScreenOf({0, 0, 0});
  Press(centre);
  // The cancel has no position and no pointer id. It ends the press with up alone: no tap, and no
  // exit since the pointer never left the item.
  Input::PushPointerCancel();
  Frames(1);
  EXPECT_EQ(Take(), (Events{"Item.down", "Item.up"}));

  // A second press of the same pointer without a release in between.
  Press(centre);
  MoveTo(centre + Vec2{20, 0});
  // The open press is closed first, with up and end but no tap. The new one then measures its
  // distance from its own press point, so its release is an ordinary tap and the jump back to the
  // centre is not reported as a drag.
  Press(centre);
  Release(centre);
  EXPECT_EQ(Take(), (Events{"Item.down", "Item.begin", "Item.drag", "Item.up", "Item.end", "Item.down", "Item.up",
                            "Item.tap"}));
}

TEST_F(EventSystemTest, ManyMovesInOneFrameMakeOneDrag) {
  WorldObject("Scroll", {0, 0, 0})->AddComponent<DragTarget>();
  const Vec2 start = ScreenOf({0, 0, 0});
  Press(start);
  // Ten moves from 5 to 50 pixels are queued before a single step. They are merged into one drag
  // for the frame, and begin comes in that same frame.
  for (float dx = 5; dx <= 50; dx += 5) Input::PushPointerMove(start + Vec2{dx, 0});
  Frames(1);
  Release(start + Vec2{50, 0});
  EXPECT_EQ(Take(), (Events{"Scroll.begin", "Scroll.drag", "Scroll.end"}));
}

}  // namespace
