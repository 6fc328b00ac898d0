#pragma once
// Walks a canvas's objects in drawing order (depth first, in child order),
// carrying down what the objects above pass on: the screen placement, the
// interface groups' alpha, interactable and blocks-raycasts flags, and the
// masks' clip rectangle. Drawing and touch raycasts both see the canvas
// through it, so what is drawn where is also what can be touched there.
#include "platform/core/Transform2D.h"
#include "platform/render/list/Rect.h"

class Canvas;
class Graphic;
class InputBlocker;
class SceneObject;

struct CanvasWalkState {
  Transform2D localToScreen;
  float groupAlpha = 1;
  bool groupsInteractable = true;
  bool groupsBlockRaycasts = true;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

class CanvasWalk {
 public:
  class Visitor {
   public:
    virtual ~Visitor() = default;
    // Drawing skips subtrees made fully transparent by their groups; touches do not.
    virtual bool visitsTransparent() const = 0;
    // `shown` is false for the graphic of a mask that hides it.
    virtual void VisitGraphic(const Graphic& graphic, const CanvasWalkState& state, bool shown) = 0;
    virtual void VisitBlocker(const InputBlocker& blocker, const CanvasWalkState& state) = 0;
  };

  // A canvas inside this one that draws on its own is left to its own walk,
  // which starts from what the objects above it pass on.
  static void Walk(const Canvas& canvas, const Transform2D& canvasToScreen, Visitor& visitor);

 private:
  static CanvasWalkState Inherited(const SceneObject& canvasObject, const Transform2D& canvasToScreen);
  static void Visit(const SceneObject& object, const Canvas& canvas, CanvasWalkState state, Visitor& visitor);
};
