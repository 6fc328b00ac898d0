#pragma once
// A 2D shape on its object, placed by the object's world position, rotation
// and scale. Overlap queries and the pointer raycast see it while it is
// enabled and its object is active in the hierarchy.
#include "platform/core/Component.h"
#include "platform/core/Vec.h"

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  // The shape's centre in the object's own space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset) { offset_ = offset; }

  bool isQueryable() const { return isActiveAndEnabled(); }
  // The shape's centre in the world.
  Vec2 worldCentre() const;
  bool OverlapPoint(Vec2 world) const { return OverlapCircle(world, 0); }
  // Touching counts as overlapping.
  virtual bool OverlapCircle(Vec2 centre, float radius) const = 0;

 private:
  Vec2 offset_;
};
