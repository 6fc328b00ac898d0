#pragma once
// The page's canvas: its WebGL context, and its size in device pixels kept
// equal to the size it is shown at times the device pixel ratio, so the game
// draws sharp on a phone and follows resizes and rotation.
#include <emscripten/html5.h>

#include "platform/core/Vec.h"

class WebCanvas {
 public:
  static constexpr const char* kSelector = "#canvas";

  // False when the browser gives no WebGL context.
  bool CreateContext();
  // Follows the page: call once a frame, before the game steps. Returns true
  // when the size changed.
  bool Follow();

  int width() const { return width_; }
  int height() const { return height_; }
  // A point of the page (CSS pixels from the viewport's top left) in the
  // game's screen space (device pixels, y up from the canvas's bottom left).
  Vec2 PageToScreen(double clientX, double clientY) const;

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  int width_ = 0;
  int height_ = 0;
  double cssLeft_ = 0;
  double cssTop_ = 0;
  double cssWidth_ = 1;
  double cssHeight_ = 1;
};
