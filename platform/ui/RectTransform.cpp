/*
 * Derives a rectangle from its parent's and keeps the object's local position in step with it.
 * rect() works the size out afresh on each call, recursing up the parents, while PlaceAgainst()
 * shifts the position by how far the anchor reference point moved since it was last recorded.
 * Relayout() carries a change down the tree, parent before children. A setter that moves the
 * reference point has to record the old one first, or the shift cannot be measured.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/list/Camera.h"

TIDY_REGISTER_COMPONENT(RectTransform, t) {
  t.Property<Vec2>("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin);
  t.Property<Vec2>("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax);
  t.Property<Vec2>("pivot", &RectTransform::pivot, &RectTransform::setPivot);
  t.Property<Vec2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta);
  t.Property<Vec2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
  t.Property<Vec2>("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin);
  t.Property<Vec2>("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax);
}

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// --- Layout ---

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = object().parent();
  const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return parentRect ? parentRect->rect() : Rect{};
}

// The pivot lies at the rectangle's origin. With a parent 400 wide, anchors 0 and 1, sizeDelta -20
// and pivot 0.5, the width is 380 and x runs from -190 to 190.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vec2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect::FromMinSize({-pivot_.x * size.x, -pivot_.y * size.y}, size);
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

// The pivot picks a point between the anchors, which is then mapped into the parent's rectangle.
// For a parent from -200 to 200, anchors 0 and 1 and pivot 0.25, x is -200 + 0.25 * 400 = -100.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.min() + Mul(Lerp(anchorMin_, anchorMax_, pivot_), parentRect.size());
}

// Reparenting keeps the world placement, so the first layout under a new
// parent adopts the position as it is instead of moving the object.
bool RectTransform::FollowsParent() const { return placed_ && referenceParent_ == object().parent(); }

void RectTransform::PlaceAgainst(const Rect& parentRect) {
  const Vec2 reference = AnchorReference(parentRect);
  // Adding the difference, rather than writing a computed position, preserves any move made since
  // the last call.
  if (FollowsParent() && !(reference == reference_)) {
    Vec3 p = object().localPosition();
    p.x += reference.x - reference_.x;
    p.y += reference.y - reference_.y;
    object().setLocalPosition(p);
  }
  reference_ = reference;
  referenceParent_ = object().parent();
  placed_ = true;
}

void RectTransform::RelayoutChildren() {
  const Rect own = rect();
  for (const auto& child : object().children())
    if (auto* r = child->GetComponent<RectTransform>()) {
      r->PlaceAgainst(own);
      r->RelayoutChildren();
    }
}

void RectTransform::Relayout() {
  PlaceAgainst(ParentRect());
  RelayoutChildren();
}

void RectTransform::Awake() { PlaceAgainst(ParentRect()); }

// --- Fields ---

void RectTransform::setAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  // Settles a pending parent change under the old anchor and makes sure a reference is recorded.
  // Without it, Relayout() on an object not yet placed would adopt its position, and the anchored
  // position would change instead.
  PlaceAgainst(ParentRect());
  anchorMin_ = v;
  Relayout();
}

void RectTransform::setAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  PlaceAgainst(ParentRect());
  anchorMax_ = v;
  Relayout();
}

void RectTransform::setPivot(Vec2 v) {
  if (v == pivot_) return;
  PlaceAgainst(ParentRect());
  pivot_ = v;
  Relayout();
}

void RectTransform::setSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  // The size plays no part in the anchor reference point, so the object itself stays put.
  sizeDelta_ = v;
  RelayoutChildren();
}

Vec2 RectTransform::anchoredPosition() const {
  // The local position was placed against the recorded reference, so that one is used while it
  // holds, even if the parent has been resized since.
  const Vec2 reference = FollowsParent() ? reference_ : AnchorReference(ParentRect());
  return object().localPosition().xy() - reference;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
  PlaceAgainst(ParentRect());
  Vec3 p = object().localPosition();
  p.x = reference_.x + v.x;
  p.y = reference_.y + v.y;
  object().setLocalPosition(p);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

// Moves the lower left corner and holds the upper right one. With size 100, pivot 0.5 and position
// 0, setting -70 gives offset -20, position -10 and size 120, so offsetMax stays at -10 + 60 = 50.
void RectTransform::setOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  const Vec2 position = anchoredPosition() + Mul(offset, Vec2{1, 1} - pivot_);
  setSizeDelta(sizeDelta_ - offset);
  setAnchoredPosition(position);
}

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  const Vec2 position = anchoredPosition() + Mul(offset, pivot_);
  setSizeDelta(sizeDelta_ + offset);
  setAnchoredPosition(position);
}

Vec2 RectTransform::size() const { return rect().size(); }

void RectTransform::setSize(Vec2 v) {
  setSizeDelta(v - Mul(ParentRect().size(), anchorMax_ - anchorMin_));
}

// --- Space ---

std::array<Vec3, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const Transform2D t = object().localToWorld();
  return {t.Apply({r.xMin, r.yMin, 0}), t.Apply({r.xMax, r.yMin, 0}), t.Apply({r.xMax, r.yMax, 0}),
          t.Apply({r.xMin, r.yMax, 0})};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
  const Transform2D camera = Camera::WorldToScreenTransform();
  std::array<Vec2, 4> out;
  const auto world = worldCorners();
  for (std::size_t i = 0; i < 4; ++i) out[i] = camera.Apply(world[i]).xy();
  return out;
}

Rect RectTransform::screenRect() const {
  const auto c = screenCorners();
  // Starts from a real corner, since starting from zero would stretch the box to the screen's
  // origin.
  Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    r.xMin = std::min(r.xMin, p.x);
    r.yMin = std::min(r.yMin, p.y);
    r.xMax = std::max(r.xMax, p.x);
    r.yMax = std::max(r.yMax, p.y);
  }
  return r;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPx) const {
  const Transform2D toScreen = Camera::WorldToScreenTransform() * object().localToWorld();
  return toScreen.Inverse().Apply({screenPx.x, screenPx.y, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const { return rect().Contains(ScreenToLocal(screenPx)); }
