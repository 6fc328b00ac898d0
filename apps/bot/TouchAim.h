#pragma once
// Where a finger has to go, worked out from what is on the screen: a point on
// an object that a touch there really reaches (nothing drawn over it), and
// the path of a drag that leaves the carried object exactly on a point.
//
// A carried thing keeps the offset it had from the finger when the drag
// started (the first movement past the drag threshold), plus any fixed lift
// above the finger, so the path is laid out to put that first movement on a
// known point.
#include <optional>
#include <vector>

#include "platform/core/Vec.h"

class SceneObject;

class TouchAim {
 public:
  struct Drag {
    std::vector<Vec2> path;  // screen points, the press first and the release last
    int frames = 0;          // movement frames, one path step each
  };

  // A point, centre first, at which a touch lands on `object` (or one of its
  // children); nothing when every point of it is covered.
  static std::optional<Vec2> PressPoint(const SceneObject& object);
  // Every point at which a touch lands on the object, nearest the centre first.
  static std::vector<Vec2> PressPoints(const SceneObject& object);

  // A drag pressed at `press` that moves a thing now at `fromPx` (screen) to
  // `toPx`, where the thing rides `liftPx` above the finger. At most
  // `maxFrames` movement frames; nothing when the finger would leave the screen.
  static std::optional<Drag> DragPath(Vec2 press, Vec2 fromPx, Vec2 toPx, float liftPx, int maxFrames);

  static bool OnScreen(Vec2 px);
};
