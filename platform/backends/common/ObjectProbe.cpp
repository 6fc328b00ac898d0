/*
 * Joins the state dump's description of an object with what the last frame shows of it. The drawn
 * box comes from scanning the frame's quads and text runs for those whose source is the object and
 * growing a box over their points. Its presence gives "drawn", and it stands in for the screen
 * rectangle when the object has no RectTransform.
 */
#include "platform/backends/common/ObjectProbe.h"

#include <algorithm>

#include "platform/backends/common/StateDump.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputDriver.h"
#include "platform/render/list/RenderList.h"
#include "platform/ui/RectTransform.h"

namespace {
// An unset box starts as the first point, since a zero rectangle would pull in the origin. Points
// (5, 7) and (2, 9) give x from 2 to 5 and y from 7 to 9.
void Grow(std::optional<Rect>& box, Vec2 p) {
  if (!box) {
    box = Rect{p.x, p.y, p.x, p.y};
    return;
  }
  box->xMin = std::min(box->xMin, p.x);
  box->yMin = std::min(box->yMin, p.y);
  box->xMax = std::max(box->xMax, p.x);
  box->yMax = std::max(box->yMax, p.y);
}

std::optional<Rect> DrawnBox(const SceneObject& object, const RenderList& frame) {
  std::optional<Rect> box;
  for (const RenderQuad& quad : frame.quads())
    if (quad.source == &object)
      for (const RenderVertex& corner : quad.corners) Grow(box, corner.position);
  for (const TextRun& run : frame.texts())
    if (run.source == &object) {
      Grow(box, run.position);
      Grow(box, run.position + Vec2{run.width, run.lineHeight});
    }
  return box;
}

// Fields without a reader are left out; a component whose type is null is still listed, with empty
// "fields".
nlohmann::json ComponentsJson(const SceneObject& object) {
  auto components = nlohmann::json::array();
  for (const auto& component : object.components()) {
    nlohmann::json fields = nlohmann::json::object();
    if (const ComponentType* type = component->type())
      for (const FieldInfo* field : type->AllFields())
        if (field->read) fields[field->name] = field->read(*component);
    components.push_back({{"type", component->TypeName()}, {"enabled", component->enabled()}, {"fields", fields}});
  }
  return components;
}
}  // namespace

std::optional<Rect> ObjectProbe::ScreenRectOf(const SceneObject& object, const RenderList& lastFrame) {
  // An interface object thus has a "screenRect" even in a frame where it drew nothing.
  if (const auto* rect = object.GetComponent<RectTransform>()) return rect->screenRect();
  return DrawnBox(object, lastFrame);
}

nlohmann::json ObjectProbe::Describe(const SceneObject& object, const RenderList& lastFrame) {
  nlohmann::json j = StateDump::DescribeObject(object);
  j["componentFields"] = ComponentsJson(object);
  j["drawn"] = DrawnBox(object, lastFrame).has_value();
  if (const auto box = ScreenRectOf(object, lastFrame))
    j["screenRect"] = {{"x", box->xMin}, {"y", box->yMin}, {"width", box->width()}, {"height", box->height()}};
  else
    j["screenRect"] = nullptr;
  const Vec2 tap = InputDriver::ScreenPointOf(object);
  j["tapPoint"] = {tap.x, tap.y};
  return j;
}
