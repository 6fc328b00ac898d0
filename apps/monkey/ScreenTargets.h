#pragma once
// What a player could aim at on the screen right now: everything active that
// takes a touch (buttons, scroll views, the room's objects, the tool slots)
// and every object with a collider, each with the point a finger would go to.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class Component;
class SceneObject;

struct ScreenTarget {
  Ref<SceneObject> object;
  Vec2 point;
  bool takesTap = false;
  bool takesDrag = false;
  bool isTool = false;  // a cleaning tool in its slot
  bool isItem = false;  // one of the room's objects
};

class ScreenTargets {
 public:
  // What one enabled component of an active object makes of its object.
  struct Kinds {
    bool tap = false;
    bool drag = false;
    bool collider = false;
    bool tool = false;
    bool item = false;
    bool animation = false;
    bool behaviour = false;
    bool countdown = false;
  };
  // Worked out once per component type: the checks run every frame.
  static const Kinds& KindsOf(const Component& component);

  // In scene order; only those whose point lies on the screen.
  static std::vector<ScreenTarget> Collect();
  static bool OnScreen(Vec2 point);
  // An enabled handler of a press or a drag on the object.
  static bool TakesTouches(const SceneObject& object);
  // A press at the target's point goes to the target, not to what covers it.
  static bool Reaches(const ScreenTarget& target);
};
