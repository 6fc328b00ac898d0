#pragma once
// A 2D affine transform (screen plane) with a separate depth, as the scene
// tree composes them: translate, then rotate about the screen axis, then scale.
#include "platform/core/Vec.h"

struct Transform2D {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float tz = 0, sz = 1;

  static Transform2D FromLocal(Vec3 position, float rotationDegrees, Vec3 scale);
  Transform2D operator*(const Transform2D& o) const;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + sz * p.z}; }
  Transform2D Inverse() const;
};
