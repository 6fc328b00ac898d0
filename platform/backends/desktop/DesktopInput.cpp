/*
 * Turns SDL's mouse, finger and key events into calls on Input. Handle takes one event at a time,
 * and passes on moves and releases only for a pointer whose press it has seen. mouseHeld_ and
 * fingers_ remember those presses, so CancelAll can end them, and a release that arrives later is
 * ignored.
 */
#include "platform/backends/desktop/DesktopInput.h"

#include <algorithm>

#include "platform/input/Input.h"

// Adding a half aims at the middle of the window point. With a ratio of 2 and a drawable 1440
// pixels high, the point (10, 20) becomes (21, 1399).
Vec2 DesktopInput::FromWindowPoint(int x, int y) const {
  const float ratio = size_.pixelRatio();
  return {(static_cast<float>(x) + 0.5f) * ratio,
          static_cast<float>(size_.drawableHeight) - (static_cast<float>(y) + 0.5f) * ratio};
}

// SDL reports touches as fractions of the window from 0 to 1, so the drawable's size alone scales
// them and no pixel ratio is needed.
Vec2 DesktopInput::FromTouch(float x, float y) const {
  return {x * static_cast<float>(size_.drawableWidth), (1.0f - y) * static_cast<float>(size_.drawableHeight)};
}

// A new finger gets the lowest number not in use: with 1 and 3 held, it becomes 2. Without create,
// an unknown finger gives -1.
int DesktopInput::PointerOfFinger(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

bool DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    // Touches also arrive as mouse events made up by SDL; the touch events are the ones followed.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      mouseHeld_ = true;
      Input::PushPointerDown(FromWindowPoint(event.button.x, event.button.y), 0);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return false;
      Input::PushPointerMove(FromWindowPoint(event.motion.x, event.motion.y), 0);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return false;
      mouseHeld_ = false;
      Input::PushPointerUp(FromWindowPoint(event.button.x, event.button.y), 0);
      return true;
    case SDL_FINGERDOWN:
      Input::PushPointerDown(FromTouch(event.tfinger.x, event.tfinger.y), PointerOfFinger(event.tfinger.fingerId, true));
      return true;
    case SDL_FINGERMOTION: {
      const int pointer = PointerOfFinger(event.tfinger.fingerId, false);
      if (pointer < 0) return false;
      Input::PushPointerMove(FromTouch(event.tfinger.x, event.tfinger.y), pointer);
      return true;
    }
    case SDL_FINGERUP: {
      const int pointer = PointerOfFinger(event.tfinger.fingerId, false);
      if (pointer < 0) return false;
      fingers_.erase(event.tfinger.fingerId);
      Input::PushPointerUp(FromTouch(event.tfinger.x, event.tfinger.y), pointer);
      return true;
    }
    case SDL_KEYDOWN:
      // Key repeats are turned away, so holding the key down counts as one press.
      if (event.key.repeat || (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK)) return false;
      Input::PushKeyDown(InputKey::Back);
      return true;
    default:
      return false;
  }
}

void DesktopInput::CancelAll() {
  if (mouseHeld_) Input::PushPointerCancel(0);
  mouseHeld_ = false;
  for (const auto& [finger, pointer] : fingers_) Input::PushPointerCancel(pointer);
  fingers_.clear();
}
