/*
 * Moves a content rectangle from drags, coasting and pull-back, with CalculateOffset() as the
 * shared test of whether it has left the view. OnBeginDrag() records where the pointer and content
 * were, OnDrag() places the content from those two, and LateUpdate() measures the drag's speed
 * and, once released, turns it into motion. Positions are written through SetContentPosition(),
 * which holds a disabled axis still. Bounds() measures the content where it is now, so a planned
 * move has to be passed as a delta from there.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/PointerEventData.h"

TIDY_REGISTER_COMPONENT(ScrollRect, t) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Property<bool>("horizontal", &ScrollRect::horizontal, &ScrollRect::setHorizontal);
  t.Property<bool>("vertical", &ScrollRect::vertical, &ScrollRect::setVertical);
  t.Property<ScrollRect::MovementType>("movementType", &ScrollRect::movementType, &ScrollRect::setMovementType);
  t.Property<float>("elasticity", &ScrollRect::elasticity, &ScrollRect::setElasticity);
  t.Property<bool>("inertia", &ScrollRect::inertia, &ScrollRect::setInertia);
  t.Property<float>("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::setDecelerationRate);
}

namespace {
// A critically damped spring towards the target, as the elastic pull-back uses.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 however long the frame. From 100 past the
  // target at rest, with smoothTime 0.1 and deltaTime 0.02, x is 0.4, decay about 0.67 and the new
  // distance (100 + 40) * 0.67, about 94.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * deltaTime;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot
    output = target;
    speed = 0;
  }
  return output;
}

// How far a drag past the end shows: less and less of the pull, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // A pull of 100 in a view of 400 shows as (1 - 1 / 1.1375) * 400, about 48.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return object().GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
  const RectTransform* viewRect = ViewRect();
  const RectTransform* c = content.get();
  view = viewRect ? viewRect->rect() : Rect{};
  if (!c || !viewRect) {
    // Equal bounds make the content read as being in place, so nothing pulls at it.
    contentBounds = view;
    return;
  }
  const Transform2D toView = viewRect->object().localToWorld().Inverse() * c->object().localToWorld();
  const Rect r = c->rect();
  bool first = true;
  // All four corners are needed because the content may be rotated or scaled relative to the view.
  for (Vec2 corner : {r.min(), Vec2{r.xMax, r.yMin}, r.max(), Vec2{r.xMin, r.yMax}}) {
    const Vec2 p = toView.Apply({corner.x, corner.y, 0}).xy();
    if (first) contentBounds = {p.x, p.y, p.x, p.y};
    first = false;
    contentBounds = {std::min(contentBounds.xMin, p.x), std::min(contentBounds.yMin, p.y),
                     std::max(contentBounds.xMax, p.x), std::max(contentBounds.yMax, p.y)};
  }
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float viewSize = Axis(view.size(), axis), contentSize = Axis(contentBounds.size(), axis);
    const float excess = viewSize - contentSize;
    if (excess <= 0) continue;
    // The pivot decides which side the added room goes to. With pivot y 1, a view of 400 and
    // content of 100, the centre drops by 150, so the top edge stays and the 300 is added below.
    const float centre = (axis == 0 ? contentBounds.center().x : contentBounds.center().y) -
                         excess * (Axis(pivot, axis) - 0.5f);
    if (axis == 0) contentBounds.xMin = centre - viewSize / 2, contentBounds.xMax = centre + viewSize / 2;
    else contentBounds.yMin = centre - viewSize / 2, contentBounds.yMax = centre + viewSize / 2;
  }
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Rect view, bounds;
  Bounds(view, bounds);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    const float d = Axis(delta, axis);
    // Negative when a gap opens at the low end. For a view from -200 to 200 and content from -200
    // to 600, a delta of 50 gives -200 - (-150) = -50. Bounds() makes the content at least as
    // large as the view, so both ends cannot gap at once.
    const float minOffset = Axis(view.min(), axis) - (Axis(bounds.min(), axis) + d);
    const float maxOffset = Axis(view.max(), axis) - (Axis(bounds.max(), axis) + d);
    if (minOffset < -0.001f) Axis(offset, axis) = minOffset;
    else if (maxOffset > 0.001f) Axis(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (!(position == current)) c->setAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!isActiveAndEnabled() || !content || !view) return;
  // Measured in the view's space, which stays still while the content moves under the pointer.
  pointerStart_ = view->ScreenToLocal(eventData.position);
  contentStart_ = content->anchoredPosition();
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!dragging_ || !isActiveAndEnabled() || !content || !view) return;
  // Worked out from the start of the drag, not added up per event, so the content returns to its
  // place when the pointer does.
  Vec2 position = contentStart_ + (view->ScreenToLocal(eventData.position) - pointerStart_);
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType_ == MovementType::Elastic) {
    const Vec2 viewSize = view->rect().size();
    // The position is already back at the end here; subtracting the damped offset lets part of the
    // pull show past it.
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0) Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  const float dt = Time::unscaledDeltaTime();
  if (!c || dt <= 0) return;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = Axis(velocity_, axis);
      if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
        const float current = Axis(position, axis);
        Axis(position, axis) = SmoothDamp(current, current + Axis(offset, axis), speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a
        // second leaves about 0.37 of the speed, in however many frames.
        speed *= std::pow(decelerationRate_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        Axis(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    // Checks the whole step before it is applied, so a fast coast lands on the end instead of
    // beyond it.
    if (movementType_ == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    const Vec2 dragVelocity = (c->anchoredPosition() - previousPosition_) * (1.0f / dt);
    // Blends in a share of the newest speed, 20% at a dt of 0.02. One uneven frame then matters
    // little, and holding still before release lets the speed die away.
    velocity_ = velocity_ + (dragVelocity - velocity_) * std::min(1.0f, dt * 10);
  }
  previousPosition_ = c->anchoredPosition();
}
