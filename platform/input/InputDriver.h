#pragma once
// Plays touches and the back key into a running engine the way a player
// would, stepping whole frames: a tap, a long press, a drag along a path over
// a duration, at screen points or at objects. The test harness and the
// simulator's scripts drive the game through it.
//
// Each gesture starts and ends on its own frame: the press is delivered on
// the first frame stepped, every movement on a frame of its own, and the
// release is followed by one more frame so its effects are in place when the
// call returns.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vec.h"

class Engine;
class SceneObject;

class InputDriver {
 public:
  static constexpr double kDefaultDragSeconds = 0.5;
  static constexpr double kLongPressSeconds = 1.0;

  // Steps by calling `stepFrame`, which advances one frame of `frameSeconds`.
  InputDriver(std::function<void()> stepFrame, double frameSeconds);
  explicit InputDriver(Engine& engine, double frameSeconds = 1.0 / 60.0);

  void Tap(Vec2 screenPx);
  void LongPress(Vec2 screenPx, double seconds = kLongPressSeconds);
  // Through every point of the path in turn, at an even speed.
  void Drag(const std::vector<Vec2>& path, double seconds = kDefaultDragSeconds);
  void Drag(Vec2 from, Vec2 to, double seconds = kDefaultDragSeconds) { Drag(std::vector<Vec2>{from, to}, seconds); }
  void Back();

  // At objects, found by name or path like SceneObject::Find; false, with
  // nothing done, when there is no such active object.
  bool Tap(const std::string& objectPath);
  bool LongPress(const std::string& objectPath, double seconds = kLongPressSeconds);
  bool Drag(const std::string& fromPath, const std::string& toPath, double seconds = kDefaultDragSeconds);
  bool Drag(const std::string& fromPath, Vec2 to, double seconds = kDefaultDragSeconds);

  // Where a touch meant for the object goes: the centre of its collider, else
  // of its interface rectangle, else its position.
  static Vec2 ScreenPointOf(const SceneObject& object);
  static std::optional<Vec2> ScreenPointOf(const std::string& objectPath);

 private:
  void Frames(int count);
  int FramesFor(double seconds) const;

  std::function<void()> stepFrame_;
  double frameSeconds_;
};
