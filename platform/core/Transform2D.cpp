/*
 * Builds, composes and inverts the transforms of nested objects: a parent's transform times a
 * child's local one carries child points outwards, and the inverse carries them back.
 */
#include "platform/core/Transform2D.h"

#include <cmath>
#include <numbers>

Transform2D Transform2D::FromLocal(Vec3 position, float rotationDegrees, Vec3 scale) {
  const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  Transform2D t;
  // A 90 degree turn with scale (2, 1) gives about a = 0, b = 2, c = -1, d = 0, so (1, 0) lands on
  // (0, 2).
  t.a = cs * scale.x;
  t.b = sn * scale.x;
  t.c = -sn * scale.y;
  t.d = cs * scale.y;
  t.tx = position.x;
  t.ty = position.y;
  t.tz = position.z;
  t.sz = scale.z;
  return t;
}

// The right operand acts first: (p * q).Apply(v) matches p.Apply(q.Apply(v)) up to rounding.
Transform2D Transform2D::operator*(const Transform2D& o) const {
  Transform2D t;
  t.a = a * o.a + c * o.b;
  t.b = b * o.a + d * o.b;
  t.c = a * o.c + c * o.d;
  t.d = b * o.c + d * o.d;
  t.tx = a * o.tx + c * o.ty + tx;
  t.ty = b * o.tx + d * o.ty + ty;
  t.tz = tz + sz * o.tz;
  t.sz = sz * o.sz;
  return t;
}

Transform2D Transform2D::Inverse() const {
  Transform2D t;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;  // collapsed scale: keep numbers finite
  const float inv = 1.0f / det;
  t.a = d * inv;
  t.b = -b * inv;
  t.c = -c * inv;
  t.d = a * inv;
  // Reads the inverted a to d, so those must be set first.
  t.tx = -(t.a * tx + t.c * ty);
  t.ty = -(t.b * tx + t.d * ty);
  const float szSafe = std::fabs(sz) < 1e-12f ? 1e-12f : sz;
  t.sz = 1.0f / szSafe;
  t.tz = -tz / szSafe;
  return t;
}
