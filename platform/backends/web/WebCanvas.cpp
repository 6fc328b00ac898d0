#include "platform/backends/web/WebCanvas.h"

#include <emscripten.h>

#include <cmath>

#include "platform/core/Screen.h"

namespace {
// Writes left, top, width, height (CSS pixels), the device pixel ratio and
// the safe-area insets left, right, top, bottom (CSS pixels). CSS alone can
// read env(safe-area-inset-*): the page keeps an invisible element padded by
// them, and its computed padding is the notch and the rounded corners.
EM_JS(void, ReadCanvasBox, (double* out), {
  var canvas = document.querySelector('#canvas');
  var box = canvas.getBoundingClientRect();
  HEAPF64[(out >> 3) + 0] = box.left;
  HEAPF64[(out >> 3) + 1] = box.top;
  HEAPF64[(out >> 3) + 2] = box.width;
  HEAPF64[(out >> 3) + 3] = box.height;
  HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
  var probe = document.getElementById('safe-area');
  var style = probe ? getComputedStyle(probe) : null;
  var inset = function(side) { return style ? (parseFloat(style['padding' + side]) || 0) : 0; };
  HEAPF64[(out >> 3) + 5] = inset('Left');
  HEAPF64[(out >> 3) + 6] = inset('Right');
  HEAPF64[(out >> 3) + 7] = inset('Top');
  HEAPF64[(out >> 3) + 8] = inset('Bottom');
});

// Reading the box makes the browser lay the page out, which a slow phone
// feels in every frame; the page tells when it may have changed instead.
// True on the first call.
EM_JS(int, CanvasBoxMayHaveChanged, (), {
  if (!Module.canvasWatch) {
    var watch = {changed: true};
    var mark = function() { watch.changed = true; };
    ['resize', 'orientationchange', 'scroll'].forEach(function(name) { window.addEventListener(name, mark); });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', mark);
    if (window.ResizeObserver) {
      // The safe-area probe's content shrinks when the insets grow.
      var observer = new ResizeObserver(mark);
      observer.observe(document.querySelector('#canvas'));
      var probe = document.getElementById('safe-area');
      if (probe) observer.observe(probe);
    }
    Module.canvasWatch = watch;
  }
  var changed = Module.canvasWatch.changed;
  Module.canvasWatch.changed = false;
  return changed ? 1 : 0;
});
}  // namespace

bool WebCanvas::CreateContext() {
  // The page script may have made the context already, to upload the atlas
  // pages early, with these same attributes (tidyrush-page.js).
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  context_ = emscripten_webgl_create_context(kSelector, &attributes);
  if (context_ <= 0) return false;
  emscripten_webgl_make_context_current(context_);
  Follow();
  return true;
}

bool WebCanvas::Follow() {
  if (!CanvasBoxMayHaveChanged()) return false;
  double box[9];
  ReadCanvasBox(box);
  cssLeft_ = box[0];
  cssTop_ = box[1];
  cssWidth_ = box[2] > 0 ? box[2] : 1;
  cssHeight_ = box[3] > 0 ? box[3] : 1;
  const double ratio = box[4];
  const int width = static_cast<int>(std::lround(cssWidth_ * ratio));
  const int height = static_cast<int>(std::lround(cssHeight_ * ratio));
  // The canvas fills the page, so the page's insets are the canvas's.
  const auto px = [ratio](double css) { return static_cast<float>(css * ratio); };
  Screen::SetSafeInsets({px(box[5]), px(box[6]), px(box[7]), px(box[8])});
  if (width == width_ && height == height_ && static_cast<float>(ratio) == Screen::pixelRatio()) return false;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(kSelector, width_, height_);
  Screen::SetSize(width_, height_, static_cast<float>(ratio));
  return true;
}

Vec2 WebCanvas::PageToScreen(double clientX, double clientY) const {
  const double x = (clientX - cssLeft_) * width_ / cssWidth_;
  const double y = (clientY - cssTop_) * height_ / cssHeight_;
  return {static_cast<float>(x), static_cast<float>(height_ - y)};
}
