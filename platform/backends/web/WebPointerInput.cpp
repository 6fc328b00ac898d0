/*
 * Turns browser events into pointer and key events in Input's queue. Listen registers the static
 * callbacks with this object as their user data, so it has to stay alive until the destructor
 * removes them. The held touches and the mouse flag record open presses: a move, release or cancel
 * is passed on only for a press recorded there, and CancelAll empties both.
 */
#include "platform/backends/web/WebPointerInput.h"

#include <cstring>

#include "platform/backends/web/WebCanvas.h"
#include "platform/input/Input.h"

void WebPointerInput::Listen() {
  const char* canvas = WebCanvas::kSelector;
  emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouse);
  // Moves and the release are followed on the whole page, so a drag that
  // leaves the canvas still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  // Tells the destructor that there are callbacks to remove; an object that never listened leaves
  // the page's handlers alone.
  listening_ = true;
}

WebPointerInput::~WebPointerInput() {
  if (!listening_) return;
  const char* canvas = WebCanvas::kSelector;
  // A null callback unregisters the handler, which would otherwise be called with a pointer to a
  // destroyed object.
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

// Forgetting the presses here means that a late release from the browser finds no record and is
// dropped, so no press ends twice.
void WebPointerInput::CancelAll() {
  for (int id : touchesHeld_) Input::PushPointerCancel(id);
  touchesHeld_.clear();
  if (mouseHeld_) Input::PushPointerCancel(kMousePointerId);
  mouseHeld_ = false;
}

EM_BOOL WebPointerInput::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebPointerInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The event also lists fingers that did nothing. With finger 0 resting, putting down finger 1
    // lists both, and without this check finger 0 would be pressed again.
    if (!touch.isChanged) continue;
    const Vec2 at = input.canvas_.PageToScreen(touch.clientX, touch.clientY);
    const int id = static_cast<int>(touch.identifier);
    switch (eventType) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.touchesHeld_.insert(id);
        Input::PushPointerDown(at, id);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (input.touchesHeld_.contains(id)) Input::PushPointerMove(at, id);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        // The erase gives 1 for a held touch and 0 for one already cancelled, so it both checks
        // and clears the record.
        if (input.touchesHeld_.erase(id)) Input::PushPointerUp(at, id);
        break;
      // Of the four registered touch events, touchcancel is the one left for this case.
      default:
        if (input.touchesHeld_.erase(id)) Input::PushPointerCancel(id);
        break;
    }
  }
  // True suppresses the browser's default, so a tap does not arrive a second time as a mouse
  // press.
  return EM_TRUE;
}

EM_BOOL WebPointerInput::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebPointerInput*>(self);
  const Vec2 at = input.canvas_.PageToScreen(event->clientX, event->clientY);
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // Only the main button presses, and a second press before the release is ignored, so the
      // mouse has at most one open press.
      if (event->button != 0 || input.mouseHeld_) return EM_FALSE;
      input.mouseHeld_ = true;
      Input::PushPointerDown(at, kMousePointerId);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Hovering without a press sends nothing.
      if (!input.mouseHeld_) return EM_FALSE;
      Input::PushPointerMove(at, kMousePointerId);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event->button != 0 || !input.mouseHeld_) return EM_FALSE;
      input.mouseHeld_ = false;
      Input::PushPointerUp(at, kMousePointerId);
      return EM_FALSE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL WebPointerInput::OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
  // Auto-repeat is skipped, so holding Escape down counts as one Back.
  if (event->repeat || std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
  Input::PushKeyDown(InputKey::Back);
  return EM_TRUE;
}
