#pragma once
// What a pointer handler learns about the touch it is called for. Positions
// are screen points in device pixels with y up, (0, 0) at the bottom left.
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  // Where the pointer is now, and how far it moved since the last event.
  Vec2 position;
  Vec2 delta;
  // Where it went down.
  Vec2 pressPosition;
  // The object that took the press (its down handler, else its tap
  // handler), the top-most object under the pointer at this event, and the
  // object that took the drag. Empty when there was none or it has been
  // removed since.
  Ref<SceneObject> pressedObject;
  Ref<SceneObject> hoveredObject;
  Ref<SceneObject> draggedObject;
  // Set once the pointer has moved far enough from the press point to count
  // as a drag; a release after that is no tap.
  bool dragging = false;

  // The pointer's screen point in the world, at the given depth.
  Vec3 WorldPosition(float depth = 0) const;
  Vec3 PressWorldPosition(float depth = 0) const;
};
