#pragma once
// A drag surface that moves its content inside its viewport, horizontally,
// vertically or both. Released with speed, the content coasts and slows down
// (inertia, decelerating by `decelerationRate` per second); past an end it is
// pulled back (elastic), stopped there (clamped) or left free (unrestricted).
// Velocity is in content units per second and can be read and set.
//
// The content is expected to be a child of the viewport, so both measure in
// the same units.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/list/Rect.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool value) { horizontal_ = value; }
  bool vertical() const { return vertical_; }
  void setVertical(bool value) { vertical_ = value; }
  MovementType movementType() const { return movementType_; }
  void setMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic pull takes, roughly.
  float elasticity() const { return elasticity_; }
  void setElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void setInertia(bool value) { inertia_ = value; }
  // The fraction of its speed the content keeps after one second of coasting.
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }

  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDisable() override;
  void LateUpdate() override;

  Ref<RectTransform> content;
  // Its own rectangle when empty.
  Ref<RectTransform> viewport;

 private:
  RectTransform* ViewRect() const;
  // The view and the content's bounds in the view's space; content smaller
  // than the view counts as filling it, held where its pivot says.
  void Bounds(Rect& view, Rect& contentBounds) const;
  // How far the content, moved by delta, would have to move back to be inside the view again.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);

  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
};
