#pragma once
// The desktop game's window: SDL2 with a GL ES 2 context (through EGL, so
// Mesa serves it under Xvfb too), high-DPI aware. Sizes are the drawable's
// device pixels; the pixel ratio is device pixels per window point.
#include <memory>
#include <string>

struct SDL_Window;

class DesktopWindow {
 public:
  struct Size {
    int windowWidth = 0, windowHeight = 0;      // points, as SDL reports the mouse
    int drawableWidth = 0, drawableHeight = 0;  // device pixels
    float pixelRatio() const {
      return windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    }
  };

  // nullptr, with the reason logged, when there is no display or no GL ES 2 context.
  static std::unique_ptr<DesktopWindow> Open(const std::string& title, int width, int height);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Reads the size again after the window changed.
  void RefreshSize();
  // Stays at the same place for the window's life, always up to date.
  const Size& size() const { return size_; }

  void Swap();
  SDL_Window* handle() const { return window_; }

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Size size_;
};
