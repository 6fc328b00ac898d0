#pragma once
// One object as a test outside the program sees it: the state dump's
// description, every component's fields, whether it was drawn in the last
// frame, where it is on the screen and the point a touch meant for it aims
// at. The browser tests find what to touch through it.
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/render/list/Rect.h"

class RenderList;
class SceneObject;

class ObjectProbe {
 public:
  // Screen values are device pixels, y up: "screenRect" {x, y, width, height}
  // (null when the object has neither a rectangle nor drew anything) and
  // "tapPoint" [x, y].
  static nlohmann::json Describe(const SceneObject& object, const RenderList& lastFrame);

  // The interface rectangle's screen box, else the box around everything the
  // object drew in the frame.
  static std::optional<Rect> ScreenRectOf(const SceneObject& object, const RenderList& lastFrame);
};
