#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  const float t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Length();
}
}  // namespace

bool BoxCollider2D::OverlapCircle(Vec2 centre, float radius) const {
  // Tested in world space, where the box is a parallelogram: rotations and
  // uneven scales anywhere up the tree shear it, which a local-space test
  // against a circle would get wrong.
  const Transform2D toWorld = object().localToWorld();
  const Vec2 half = size_ * 0.5f;
  std::array<Vec2, 4> corners;
  const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) corners[i] = toWorld.Apply({offset().x + local[i].x, offset().y + local[i].y, 0}).xy();

  // Inside: on the same side of every edge. A box squashed to no area has no inside.
  const float area = Cross(corners[1] - corners[0], corners[3] - corners[0]);
  if (std::fabs(area) > 1e-12f) {
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
      const float side = Cross(corners[(i + 1) % 4] - corners[i], centre - corners[i]);
      inside = area > 0 ? side >= 0 : side <= 0;
    }
    if (inside) return true;
  }
  for (int i = 0; i < 4; ++i)
    if (DistanceToSegment(centre, corners[i], corners[(i + 1) % 4]) <= radius) return true;
  return false;
}

TIDY_REGISTER_COMPONENT(BoxCollider2D, t) {
  t.Base<Collider2D>();
  t.Property<Vec2>("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
}
