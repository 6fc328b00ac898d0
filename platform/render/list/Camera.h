#pragma once
// The orthographic camera: centred on (0, 0), always 10.8 world units high,
// as wide as the screen's aspect. The conversions are static because there is
// one view; the component marks the main camera's object in a scene and
// carries the colour the screen is cleared to.
#include "platform/core/Component.h"
#include "platform/core/Transform2D.h"
#include "platform/core/Vec.h"

class Camera : public Component {
 public:
  static constexpr float kWorldHeight = 10.8f;

  static float worldHeight() { return kWorldHeight; }
  static float worldWidth();
  // Device pixels per world unit.
  static float pixelsPerUnit();
  static Vec3 ScreenToWorld(Vec2 screenPx, float depth = 0);
  static Vec2 WorldToScreen(Vec3 world);
  static Transform2D WorldToScreenTransform();

  // The first enabled camera of an active object, or nullptr.
  static Camera* main();

  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) { backgroundColor_ = color; }

 private:
  Color backgroundColor_{0, 0, 0, 1};
};
