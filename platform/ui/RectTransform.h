#pragma once
// The rectangle of an interface object, laid out against its parent's
// rectangle the way anchors work: the anchors are fractions of the parent's
// rectangle, the anchored position is the pivot's offset from the anchor
// reference point, and the size adds `sizeDelta` to the anchors' span.
//
// The object's local position is the source of truth for where it is: the
// anchored position reads it back against the anchor reference point, so
// moving the object (animations, drags, layout code) moves its anchored
// position too. When the parent's rectangle changes (another size, another
// screen), children keep their anchored positions and follow.
//
// A parent without a rectangle counts as an empty one at its origin.
//
// Units are canvas units (1080 to the screen's height); one is 0.01 world unit.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vec.h"
#include "platform/render/list/Rect.h"

class SceneObject;

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 v);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 v);
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 v);
  // The corners' offsets from the anchors (lower left and upper right).
  Vec2 offsetMin() const;
  void setOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void setOffsetMax(Vec2 v);

  // The rectangle's size; setting it keeps the anchors and changes sizeDelta.
  Vec2 size() const;
  void setSize(Vec2 v);
  // In the object's own space: relative to the pivot, before scale and rotation.
  Rect rect() const;

  // Bottom-left, bottom-right, top-right, top-left.
  std::array<Vec3, 4> worldCorners() const;
  std::array<Vec2, 4> screenCorners() const;
  // The screen bounding box in device pixels.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vec2 screenPx) const;
  // A screen point in this rectangle's own space (as rect() uses).
  Vec2 ScreenToLocal(Vec2 screenPx) const;

  // Puts the object where its anchored position says against the parent's
  // current rectangle, then does the same for the children. Setters call it;
  // canvases call it when the screen changes.
  void Relayout();

  void Awake() override;

 private:
  // Moves the object by as much as its anchor reference point moved.
  void PlaceAgainst(const Rect& parentRect);
  void RelayoutChildren();
  bool FollowsParent() const;
  Rect ParentRect() const;
  Rect RectIn(const Rect& parentRect) const;
  Vec2 AnchorReference(const Rect& parentRect) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The anchor reference point the local position was last placed against,
  // and the parent it belonged to.
  Vec2 reference_;
  const SceneObject* referenceParent_ = nullptr;
  bool placed_ = false;
};
