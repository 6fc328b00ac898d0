#pragma once
// The drawing surface as the backend reports it: size in device pixels and
// the device pixel ratio (3 on many phones).
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
  static float pixelRatio() { return pixelRatio_; }
  // Backends only.
  static void SetSize(int width, int height, float pixelRatio = 1.0f) {
    width_ = width;
    height_ = height;
    pixelRatio_ = pixelRatio;
  }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
  static inline float pixelRatio_ = 1.0f;
};
