/*
 * Turns a hand's movements into pointer events and steps one frame after each, so the game handles
 * one before the next arrives. A drag is planned backwards, from the wanted drop point to the
 * finger position that produces it.
 */
#include "tests/game/interaction/ItemHands.h"

#include "game/interaction/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/list/Camera.h"

// The copy has to come before the move: members are initialised in declaration order, and
// stepFrame_ is declared first.
ItemHands::ItemHands(std::function<void()> stepFrame, double frameSeconds)
    : stepFrame_(stepFrame), driver_(std::move(stepFrame), frameSeconds) {}

void ItemHands::Press(Vec2 screenPx) {
  Input::PushPointerDown(screenPx);
  stepFrame_();
}

void ItemHands::MoveTo(Vec2 screenPx) {
  Input::PushPointerMove(screenPx);
  stepFrame_();
}

void ItemHands::Release(Vec2 screenPx) {
  Input::PushPointerUp(screenPx);
  stepFrame_();
}

// For an object at (0, 0) pressed at pixel (960, 540), the drag starts at (960, 565), which is
// world (0, 0.25), so the offset is (0, -0.25). To drop it at (2, 1) the held point must be (2,
// 1.25), pixel (1160, 665), and the finger goes 100 lower, to (1160, 565).
Vec2 ItemHands::CarryTo(const SceneObject& object, Vec3 worldDrop, float heldAbovePx) {
  const Vec2 press = InputDriver::ScreenPointOf(object);
  const Vec2 dragStart = press + Vec2(0, kDragStartPx);
  const Vec3 offset = object.position() - Camera::ScreenToWorld(dragStart, 0);
  const Vec2 finger = Camera::WorldToScreen(worldDrop - Vec3(offset.x, offset.y, 0)) - Vec2(0, heldAbovePx);
  // The positions above are worked out before the press, while the object is still at rest.
  Press(press);
  MoveTo(dragStart);
  MoveTo(finger);
  return finger;
}

void ItemHands::DragTo(const SceneObject& object, Vec3 worldDrop, float heldAbovePx) {
  Release(CarryTo(object, worldDrop, heldAbovePx));
}

void ItemHands::Tap(const SceneObject& object) { driver_.Tap(InputDriver::ScreenPointOf(object)); }
