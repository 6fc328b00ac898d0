/*
 * Turns the running engine's state into JSON when asked. Take reads the scene, time, frame and
 * statics afresh, adds the log lines past the sequence number it last reported, and sends an
 * optional path through FindByPath and on to DescribeObject. That sequence number is all a
 * StateDump keeps between calls, so two instances each follow the log at their own pace. The
 * lookup and the description are static and read the live objects, so they change nothing.
 */
#include "platform/backends/common/StateDump.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/core/Strings.h"
#include "platform/core/Time.h"
#include "platform/input/InputDriver.h"
#include "platform/render/list/Renderer.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
nlohmann::json VectorJson(Vec3 v) { return {v.x, v.y, v.z}; }
nlohmann::json ColorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

SceneObject* StateDump::FindByPath(const std::string& path) {
  const auto parts = Strings::SplitPath(path);
  if (parts.empty()) return nullptr;
  std::string rest;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (i > 1) rest += '/';
    rest += parts[i];
  }
  // The first part may name an object anywhere, like a scene lookup, but
  // inactive objects count too.
  std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
    // A name match whose remaining path leads nowhere does not end the search, so a later object
    // of the same name can still fit. For "Panel/Ok" a first "Panel" without an "Ok" is passed
    // over, and the search goes on into its children and then its siblings. Among full matches the
    // first in depth-first order wins.
    if (o.name() == parts[0])
      if (SceneObject* found = rest.empty() ? &o : o.FindChild(rest)) return found;
    for (const auto& child : o.children())
      if (SceneObject* found = search(*child)) return found;
    return nullptr;
  };
  for (const auto& root : Engine::Current().roots())
    if (SceneObject* found = search(*root)) return found;
  return nullptr;
}

nlohmann::json StateDump::DescribeObject(const SceneObject& o) {
  nlohmann::json j;
  j["name"] = o.name();
  j["path"] = o.Path();
  j["active"] = o.activeInHierarchy();
  j["activeSelf"] = o.activeSelf();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["position"] = VectorJson(o.position());
  j["localPosition"] = VectorJson(o.localPosition());
  j["localScale"] = VectorJson(o.localScale());
  j["rotation"] = o.localRotation();
  auto children = nlohmann::json::array();
  for (const auto& c : o.children()) children.push_back(c->name());
  j["children"] = children;
  auto components = nlohmann::json::array();
  for (const auto& c : o.components()) components.push_back(c->TypeName());
  j["components"] = components;

  // What a person (or a browser test) needs to find it on screen and see how it looks.
  const Vec2 point = InputDriver::ScreenPointOf(o);
  j["screenPoint"] = {point.x, point.y};
  if (auto* rect = o.GetComponent<RectTransform>()) {
    const Rect r = rect->screenRect();
    // Two corners here, not the x, y, width and height that ObjectProbe gives under the same key.
    j["screenRect"] = {r.xMin, r.yMin, r.xMax, r.yMax};
  }
  // Something drawn through a Canvas has no sorting of its own, so the Canvas above it answers;
  // with neither, both keys are left out.
  const Renderer* drawable = o.GetComponent<Renderer>();
  if (!drawable) drawable = o.GetComponentInParent<Canvas>();
  if (drawable) {
    j["sortingLayer"] = drawable->sortingLayerName();
    j["sortingOrder"] = drawable->sortingOrder();
  }
  if (auto* graphic = o.GetComponent<Graphic>()) j["color"] = ColorJson(graphic->color());
  // Written after the graphic's colour, so an object with both reports the sprite's.
  if (auto* sprite = o.GetComponent<SpriteRenderer>()) j["color"] = ColorJson(sprite->color());
  if (auto* text = o.GetComponent<Text>()) j["text"] = text->text();
  return j;
}

nlohmann::json StateDump::Take(const std::string& objectPath) {
  nlohmann::json j;
  j["scene"] = Engine::Current().sceneName();
  j["time"] = Time::timeAsDouble();
  j["frame"] = Time::frameCount();
  j["statics"] = Statics::Dump();
  auto log = nlohmann::json::array();
  for (const LogLine& line : Log::Since(lastLogSequence_)) {
    log.push_back({{"channel", Log::ChannelName(line.channel)}, {"text", line.text}});
    // Moves on with each line, so with nothing new the mark stays where it was.
    lastLogSequence_ = line.sequence;
  }
  j["log"] = log;
  if (!objectPath.empty()) {
    SceneObject* o = FindByPath(objectPath);
    // A path that finds nothing gives null, while a call without a path has no "object" key at
    // all.
    j["object"] = o ? DescribeObject(*o) : nlohmann::json(nullptr);
  }
  return j;
}
