#pragma once
// The desktop game's window: SDL2 with a GL ES 2 context (through EGL, so
// Mesa serves it under Xvfb too), high-DPI aware. Sizes are the drawable's
// device pixels; the pixel ratio is device pixels per window point.
#include <memory>
#include <string>

struct SDL_Window;

class DesktopWindow {
 public:
  // nullptr, with the reason logged, when there is no display or no GL ES 2 context.
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Reads the sizes again after the window changed.
  void RefreshSize();
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  float pixelRatio() const;

  void Swap();
  SDL_Window* handle() const { return window_; }

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
};
