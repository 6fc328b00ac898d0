/*
 * Tests circles against this collider in world space by comparing the distance between centres
 * with the sum of the radii, so touching circles overlap.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

float CircleCollider2D::worldRadius() const {
  const Vec3 scale = object().lossyScale();
  // Mirrored objects have negative scales, hence the absolute values: radius 0.5 under scale (-2,
  // 1) gives 1.
  return radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::OverlapCircle(Vec2 centre, float radius) const {
  return (centre - worldCentre()).Length() <= worldRadius() + radius;
}

TIDY_REGISTER_COMPONENT(CircleCollider2D, t) {
  t.Base<Collider2D>();
  t.Property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
}
