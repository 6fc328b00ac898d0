#pragma once
// A player's hand on the room's objects, through the real event system: one
// pointer event a frame, and drags that put the carried object exactly where
// a test wants it. A dragged object keeps its offset from the point where the
// drag started and rides 100 pixels above the finger, so the finger goes
// where that puts the object on the drop point.
#include <functional>

#include "game/interaction/Item.h"
#include "platform/core/Vec.h"
#include "platform/input/InputDriver.h"

class SceneObject;

class ItemHands {
 public:
  // Far enough from the press for the drag to start, and a quarter of a
  // world unit at 100 pixels to the unit, so exact points stay exact.
  static constexpr float kDragStartPx = 25;
  static constexpr float kItemHeldAbovePx = Item::kHeldAboveFingerPx;

  // `stepFrame` advances the game by one frame of `frameSeconds`.
  ItemHands(std::function<void()> stepFrame, double frameSeconds);

  void Press(Vec2 screenPx);
  void MoveTo(Vec2 screenPx);
  void Release(Vec2 screenPx);
  // Picks the object up and carries it until it is at `worldDrop`; the finger
  // stays down. Returns where the finger is. Items ride above the finger;
  // tools (heldAbovePx 0) sit under it.
  Vec2 CarryTo(const SceneObject& object, Vec3 worldDrop, float heldAbovePx = kItemHeldAbovePx);
  // The same, then lets go.
  void DragTo(const SceneObject& object, Vec3 worldDrop, float heldAbovePx = kItemHeldAbovePx);
  void Tap(const SceneObject& object);

 private:
  std::function<void()> stepFrame_;
  InputDriver driver_;
};
