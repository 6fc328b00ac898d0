/*
 * Acts out gestures by pushing raw events into Input and stepping frames so that the engine
 * delivers them. The overloads that take object paths find a screen point first and hand it to the
 * point versions. That point is fixed before the gesture starts, so an object that moves meanwhile
 * is not followed.
 */
#include "platform/input/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/ui/RectTransform.h"

InputDriver::InputDriver(std::function<void()> stepFrame, double frameSeconds)
    : stepFrame_(std::move(stepFrame)), frameSeconds_(frameSeconds) {}

// The engine is captured by reference and must outlive the driver.
InputDriver::InputDriver(Engine& engine, double frameSeconds)
    : InputDriver([&engine, frameSeconds] { engine.Step(frameSeconds); }, frameSeconds) {}

void InputDriver::Frames(int count) {
  for (int i = 0; i < count; ++i) stepFrame_();
}

// Rounds up to whole frames, at least one. The 1e-6 absorbs division error, so a quotient a hair
// above 30 stays 30 frames rather than 31.
int InputDriver::FramesFor(double seconds) const {
  return std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6)));
}

void InputDriver::Tap(Vec2 screenPx) {
  Input::PushPointerDown(screenPx);
  Frames(1);
  // Pushed after a frame has run, so the press is seen as held for one frame.
  Input::PushPointerUp(screenPx);
  Frames(1);
}

void InputDriver::LongPress(Vec2 screenPx, double seconds) {
  Input::PushPointerDown(screenPx);
  Frames(FramesFor(seconds));
  Input::PushPointerUp(screenPx);
  Frames(1);
}

void InputDriver::Drag(const std::vector<Vec2>& path, double seconds) {
  if (path.empty()) return;
  std::vector<float> reach{0};  // distance along the path at each point
  for (std::size_t i = 1; i < path.size(); ++i) reach.push_back(reach.back() + (path[i] - path[i - 1]).Length());
  const float total = reach.back();

  Input::PushPointerDown(path.front());
  Frames(1);
  // These come on top of the press and release frames: 0.5 s at 60 frames a second takes 1 + 30 +
  // 1 = 32.
  const int steps = FramesFor(seconds);
  std::size_t leg = 1;
  for (int step = 1; step <= steps; ++step) {
    // The last step uses the end point itself, free of rounding. A path without length stays here
    // too, which keeps a single-point path from reading path[1].
    Vec2 point = path.back();
    if (total > 0 && step < steps) {
      // For (0, 0), (30, 0), (30, 10) reach is 0, 30, 40. With 4 steps, step 3 has along = 30,
      // stays on leg 1 with t = 1 and lands on the corner.
      const float along = total * static_cast<float>(step) / static_cast<float>(steps);
      while (leg + 1 < path.size() && reach[leg] < along) ++leg;
      const float legLength = reach[leg] - reach[leg - 1];
      const float t = legLength > 0 ? (along - reach[leg - 1]) / legLength : 1.0f;
      point = path[leg - 1] + (path[leg] - path[leg - 1]) * t;
    }
    Input::PushPointerMove(point);
    Frames(1);
  }
  Input::PushPointerUp(path.back());
  Frames(1);
}

void InputDriver::Back() {
  Input::PushKeyDown(InputKey::Back);
  Frames(1);
}

bool InputDriver::Tap(const std::string& objectPath) {
  const auto at = ScreenPointOf(objectPath);
  if (at) Tap(*at);
  return at.has_value();
}

bool InputDriver::LongPress(const std::string& objectPath, double seconds) {
  const auto at = ScreenPointOf(objectPath);
  if (at) LongPress(*at, seconds);
  return at.has_value();
}

bool InputDriver::Drag(const std::string& fromPath, const std::string& toPath, double seconds) {
  const auto from = ScreenPointOf(fromPath);
  const auto to = ScreenPointOf(toPath);
  // Both ends are found before anything is pushed, so a missing target leaves no half-done press.
  if (from && to) Drag(*from, *to, seconds);
  return from && to;
}

bool InputDriver::Drag(const std::string& fromPath, Vec2 to, double seconds) {
  const auto from = ScreenPointOf(fromPath);
  if (from) Drag(*from, to, seconds);
  return from.has_value();
}

Vec2 InputDriver::ScreenPointOf(const SceneObject& object) {
  if (const auto* collider = object.GetComponent<Collider2D>())
    return Camera::WorldToScreen({collider->worldCentre().x, collider->worldCentre().y, 0});
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    Vec2 sum;
    for (Vec2 corner : rect->screenCorners()) sum = sum + corner;
    // The mean of the four corners is the centre even when the rectangle is rotated.
    return sum * 0.25f;
  }
  return Camera::WorldToScreen(object.position());
}

std::optional<Vec2> InputDriver::ScreenPointOf(const std::string& objectPath) {
  const SceneObject* object = SceneObject::Find(objectPath);
  if (!object) return std::nullopt;
  return ScreenPointOf(*object);
}
