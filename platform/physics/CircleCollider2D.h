#pragma once
// A circle around the offset. Its world radius grows with the larger of the
// object's world scales, so it stays a circle under uneven scale.
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius) { radius_ = radius; }
  float worldRadius() const;

  bool OverlapCircle(Vec2 centre, float radius) const override;

 private:
  float radius_ = 0.5f;
};
