#pragma once
// The drawing surface as the backend reports it: size in device pixels and
// the device pixel ratio (3 on many phones), and how much of each edge a
// notch, rounded corners or a system bar cover.

// Device pixels covered along each edge of the screen.
struct ScreenInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  static float pixelRatio() { return pixelRatio_; }
  static ScreenInsets safeInsets() { return safeInsets_; }
  // Backends only.
  static void SetSize(int width, int height, float pixelRatio = 1.0f) {
    width_ = width;
    height_ = height;
    pixelRatio_ = pixelRatio;
  }
  static void SetSafeInsets(ScreenInsets insets) { safeInsets_ = insets; }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
  static inline float pixelRatio_ = 1.0f;
  static inline ScreenInsets safeInsets_;
};
