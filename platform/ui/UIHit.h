#pragma once
// One interface element under a screen point, as the raycaster reports it.
class Graphic;
class SceneObject;

struct UIHit {
  Graphic* graphic = nullptr;   // nullptr for an input blocker
  SceneObject* object = nullptr;
  // An input blocker: nothing below it (interface or world) gets the touch.
  bool blocksEverythingBelow = false;
  // The drawable this hit belongs to, to weigh it against world colliders.
  int sortingLayerIndex = 0;
  int sortingOrder = 0;
};
