#pragma once
// Touches and the mouse on the canvas, and Escape, into the engine's input
// queue. Touches keep their browser identifiers; the mouse is one more
// pointer. Default browser handling (scrolling, zooming, the mouse events a
// browser makes up after a touch) is switched off for the canvas.
#include <emscripten/html5.h>

#include <set>

class WebCanvas;

class WebPointerInput {
 public:
  // Touch identifiers are small numbers, so the mouse cannot be mistaken for a finger.
  static constexpr int kMousePointerId = 1 << 30;

  explicit WebPointerInput(const WebCanvas& canvas) : canvas_(canvas) {}
  ~WebPointerInput();
  WebPointerInput(const WebPointerInput&) = delete;
  WebPointerInput& operator=(const WebPointerInput&) = delete;

  void Listen();
  // Ends every press without a release (the page went away under a finger).
  void CancelAll();

 private:
  static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);

  const WebCanvas& canvas_;
  std::set<int> touchesHeld_;
  bool mouseHeld_ = false;
  bool listening_ = false;
};
