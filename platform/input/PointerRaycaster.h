#pragma once
// Everything a touch at a screen point could land on, top-most first: the
// interface elements that are raycast targets and the 2D colliders of the
// world, weighed against each other as they are drawn (sorting layer, then
// order inside the layer, then nearer the camera, then later in the scene).
// A collider takes the sorting of the renderer on its own object; without one
// it counts as order 0 of the "Default" layer. An interface group that blocks
// input ends the list: nothing drawn below it is reported, world included.
#include <vector>

#include "platform/core/Vec.h"

class SceneObject;

class PointerRaycaster {
 public:
  struct Hit {
    SceneObject* object = nullptr;
    bool isInterface = false;
    bool blocksEverythingBelow = false;
    int sortingLayerIndex = 0;
    int sortingOrder = 0;
  };

  static std::vector<Hit> RaycastAll(Vec2 screenPx);
  // The object a touch at this point goes to, or nullptr.
  static SceneObject* TopObjectAt(Vec2 screenPx);
};
