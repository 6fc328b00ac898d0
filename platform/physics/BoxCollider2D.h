#pragma once
// A rectangle of `size` around the offset, in the object's own space; under a
// rotated and scaled object (or parents) it becomes a parallelogram.
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; }

  bool OverlapCircle(Vec2 centre, float radius) const override;

 private:
  Vec2 size_{1, 1};
};
