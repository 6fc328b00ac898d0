#pragma once
// Queries over the 2D colliders of the running scene. Results come in the
// order the colliders were created; only colliders that are enabled, on
// active objects and on a layer of the mask take part.
#include <vector>

#include "platform/core/Vec.h"

class Collider2D;

class Physics2D {
 public:
  static constexpr int kAllLayers = ~0;

  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);

  // Colliders only.
  static void Track(Collider2D& collider);
  static void Untrack(Collider2D& collider);

 private:
  static inline std::vector<Collider2D*> colliders_;
};
