/*
 * Converts between device pixels and world units for a view whose origin is the screen's centre,
 * and finds the scene's enabled camera. The scale comes from the screen height alone: 1080 pixels
 * over 10.8 units gives 100 pixels per unit.
 */
#include "platform/render/list/Camera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"

TIDY_REGISTER_COMPONENT(Camera, t) {
  t.Property<Color>("backgroundColor", &Camera::backgroundColor, &Camera::setBackgroundColor);
}

float Camera::worldWidth() { return kWorldHeight * Screen::aspect(); }

float Camera::pixelsPerUnit() { return static_cast<float>(Screen::height()) / kWorldHeight; }

Vec3 Camera::ScreenToWorld(Vec2 screenPx, float depth) {
  // Must stay the inverse of WorldToScreenTransform: on a 1920 by 1080 screen, x = 1060 gives
  // (1060 - 960) / 100 = 1. A screen without height gives the origin instead of dividing by zero.
  const float k = pixelsPerUnit();
  if (k <= 0) return {0, 0, depth};
  return {(screenPx.x - Screen::width() * 0.5f) / k, (screenPx.y - Screen::height() * 0.5f) / k, depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) { return WorldToScreenTransform().Apply(world).xy(); }

Transform2D Camera::WorldToScreenTransform() {
  const float k = pixelsPerUnit();
  Transform2D t;
  t.a = k;
  t.d = k;
  t.tx = Screen::width() * 0.5f;
  t.ty = Screen::height() * 0.5f;
  return t;
}

Camera* Camera::main() {
  Camera* found = nullptr;
  SceneObject::VisitActive([&](SceneObject& o) {
    for (Camera* c : o.GetComponents<Camera>())
      if (c->enabled()) {
        found = c;
        return true;
      }
    return false;
  });
  return found;
}
