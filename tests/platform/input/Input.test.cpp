/*
 * Checks the polled side of the input: queued pointer and key events become down, held and
 * released answers for the frame that takes them in. Tests push events, step a frame and read the
 * queries before the next step, because the edge answers last for one frame.
 */
#include "platform/input/Input.h"

#include "platform/core/Device.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputDriver.h"
#include "tests/support/EngineTest.h"

namespace {

struct PrimaryState {
  bool down, held, released;
  bool operator==(const PrimaryState&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and prints named fields when a
// comparison fails.
void PrintTo(const PrimaryState& s, std::ostream* os) {
  *os << "{down " << s.down << ", held " << s.held << ", released " << s.released << "}";
}

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine->AddSystem(&events);
  }
  // The queries as they read during the frame just stepped.
  static PrimaryState Primary() {
    return {Input::primaryPointerDown(), Input::primaryPointerHeld(), Input::primaryPointerReleased()};
  }
  EventSystem events;
};

TEST_F(InputTest, PrimaryPointerQueriesDescribeTheFrameTheEventsCameIn) {
  const Vec2 p{100, 100};
  Input::PushPointerDown(p);
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{true, true, false}));
  Input::PushPointerMove({120, 90});
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{false, true, false}));
  EXPECT_EQ(Input::primaryPointerPosition(), Vec2(120, 90));
  Input::PushPointerUp({130, 80});
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{false, false, true}));
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{false, false, false}));

  // A tap quicker than a frame still shows both edges.
  Input::PushPointerDown(p);
  // Down and released are edges and both are reported, while held tells the state after all events
  // of the frame, when the pointer is already up.
  Input::PushPointerUp(p);
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{true, false, true}));

  // Hovering (a mouse moving with no button down) is no press.
  Input::PushPointerMove(p);
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{false, false, false}));
}

TEST_F(InputTest, TheSecondFingerIsNotThePrimaryPointer) {
  for (bool multiTouch : {false, true}) {
    SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
    Device::setMultiTouchEnabled(multiTouch);
    Input::PushPointerDown({10, 10}, 1);
    Input::PushPointerDown({500, 500}, 2);
    Frames(1);
    // Finger 2 went down last, in the same frame, but the position stays with finger 1. Its later
    // release gives no edge either.
    EXPECT_EQ(Input::primaryPointerPosition(), Vec2(10, 10));
    Input::PushPointerUp({10, 10}, 1);
    Frames(1);
    EXPECT_EQ(Primary(), (PrimaryState{false, false, true}));
    Input::PushPointerUp({500, 500}, 2);
    Frames(1);
    EXPECT_EQ(Primary(), (PrimaryState{false, false, false}));
  }
}

TEST_F(InputTest, BackKeyWentDownOnlyInTheFrameItWasDelivered) {
  Input::PushKeyDown(InputKey::Back);
  // Two presses queued together are used up by one frame and do not spill into the next.
  Input::PushKeyDown(InputKey::Back);
  EXPECT_FALSE(Input::backKeyDown());
  Frames(1);
  EXPECT_TRUE(Input::backKeyDown());
  Frames(1);
  EXPECT_FALSE(Input::backKeyDown());

  InputDriver driver(*engine, kFrame);
  // Back steps the engine itself, so the key can be read without calling Frames.
  driver.Back();
  EXPECT_TRUE(Input::backKeyDown());
}

TEST_F(InputTest, ResetForgetsQueuedAndHeldInput) {
  Input::PushPointerDown({10, 10});
  Frames(1);
  // At the reset one pointer is held from the frame before, while a key and a release are still
  // queued. The next frame must show neither the hold nor the queued edges.
  Input::PushKeyDown(InputKey::Back);
  Input::PushPointerUp({10, 10});
  Input::Reset();
  Frames(1);
  EXPECT_EQ(Primary(), (PrimaryState{false, false, false}));
  EXPECT_FALSE(Input::backKeyDown());
}

}  // namespace
