// SDL's events as the game's pointers and back key: device pixels with y up
// on a high-DPI window, touches followed once, fingers numbered from 1.
#ifdef TIDY_DESKTOP_BACKEND
#include "platform/backends/desktop/DesktopInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Statics.h"
#include "platform/input/Input.h"

namespace {
using Kind = Input::PointerEvent::Kind;

// SDL_Event is a union, and motion and button events keep their position in different members, so
// the type decides which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y down, unlike the
// mouse's window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Statics::ResetAll(); }
  // A 640 x 360 window on a screen with two device pixels to the point.
  DesktopWindow::Size size{640, 360, 1280, 720};
  // Must stay declared after size, which it is built from. A test changes size later and expects
  // the input to follow, so the two have to live equally long.
  DesktopInput input{size};
};

TEST_F(DesktopInputTest, TheLeftButtonIsPointerZeroInDevicePixelsWithYUp) {
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 320, 180)));
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 639, 359)));
  const std::vector<Input::PointerEvent> events = Input::BeginFrame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::Down);
  EXPECT_EQ(events[0].pointerId, 0);
  // A mouse position stands for the middle of its point: (10 + 0.5) * 2 = 21 across, and 720 - (20
  // + 0.5) * 2 = 679 up.
  EXPECT_EQ(events[0].position, Vec2(21, 679));
  EXPECT_EQ(events[1].position, Vec2(641, 359));
  EXPECT_EQ(events[2].kind, Kind::Up);
  // The last point of the window stays inside it: 639.5 * 2 = 1279 and 720 - 359.5 * 2 = 1.
  EXPECT_EQ(events[2].position, Vec2(1279, 1));

  // The window grew: the next press maps with its new size.
  size = {1280, 720, 1280, 720};
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  // Now one pixel to the point, so the half-point offset is half a pixel: 0.5 and 720 - 0.5.
  EXPECT_EQ(Input::BeginFrame().at(0).position, Vec2(0.5f, 719.5f));
}

TEST_F(DesktopInputTest, HoverOtherButtonsAndMouseEventsMadeFromTouchesAreNotInput) {
  // Motion counts only while the left button is held, and none is down here.
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5)));
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  // The touch-made press above was ignored, so this release has no press to end.
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 5, 5)));
  EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f))) << "a finger that never went down";
  EXPECT_TRUE(Input::BeginFrame().empty());
}

TEST_F(DesktopInputTest, FingersAreNumberedFromOneAndTheirNumbersReused) {
  input.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f));
  input.Handle(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f));
  input.Handle(Finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f));
  input.Handle(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
  // Finger 1002 is still down as number 2, so the new finger takes the freed 1 and not 3.
  input.Handle(Finger(SDL_FINGERDOWN, 1003, 1.0f, 0.0f));
  const std::vector<Input::PointerEvent> events = Input::BeginFrame();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].pointerId, 1);
  // 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180. Touches get no half-point offset, so a corner
  // maps to exactly (1280, 720) below.
  EXPECT_EQ(events[0].position, Vec2(320, 180));
  EXPECT_EQ(events[1].pointerId, 2);
  EXPECT_EQ(events[2].position, Vec2(640, 540));
  EXPECT_EQ(events[3].kind, Kind::Up);
  EXPECT_EQ(events[4].pointerId, 1) << "the lifted finger's number is free again";
  EXPECT_EQ(events[4].position, Vec2(1280, 720));
}

TEST_F(DesktopInputTest, LosingTheFocusCancelsEveryHeldPointer) {
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  // Takes the two presses out of the queue, so the next frame holds just the cancels.
  Input::BeginFrame();
  input.CancelAll();
  const std::vector<Input::PointerEvent> events = Input::BeginFrame();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::Cancel);
  EXPECT_EQ(events[1].kind, Kind::Cancel);
  EXPECT_FALSE(Input::primaryPointerHeld());
  EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10))) << "the release after a cancel is not a tap";
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyOncePerPress) {
  EXPECT_TRUE(input.Handle(Key(SDLK_ESCAPE)));
  // A held key sends further key-down events marked as repeats; these are not new presses.
  EXPECT_FALSE(input.Handle(Key(SDLK_ESCAPE, 1)));
  EXPECT_FALSE(input.Handle(Key(SDLK_SPACE)));
  // The press becomes visible when a frame begins and lasts for that frame; the next BeginFrame
  // clears it.
  Input::BeginFrame();
  EXPECT_TRUE(Input::backKeyDown());
  Input::BeginFrame();
  EXPECT_FALSE(Input::backKeyDown());
}
}  // namespace
#endif
