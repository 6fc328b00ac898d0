/*
 * Answers overlap queries by walking one shared list, which colliders join and leave through Track
 * and Untrack; a point is a circle of radius 0.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int layerMask) {
  std::vector<Collider2D*> found;
  for (Collider2D* c : colliders_) {
    if (!c->isQueryable()) continue;
    const int layer = c->object().layer();
    // Layers outside 0 to 31 have no bit in the mask and must not reach the shift.
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) continue;
    if (c->OverlapCircle(centre, radius)) found.push_back(c);
  }
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  return OverlapCircleAll(point, 0, layerMask);
}

void Physics2D::Track(Collider2D& collider) { colliders_.push_back(&collider); }

void Physics2D::Untrack(Collider2D& collider) { std::erase(colliders_, &collider); }
