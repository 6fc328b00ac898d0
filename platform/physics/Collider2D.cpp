/*
 * Ties a collider's lifetime to the list Physics2D queries: construction adds it and destruction
 * removes it, so no listed pointer outlives its collider.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics2D.h"

Collider2D::Collider2D() { Physics2D::Track(*this); }

Collider2D::~Collider2D() { Physics2D::Untrack(*this); }

Vec2 Collider2D::worldCentre() const { return object().TransformPoint({offset_.x, offset_.y, 0}).xy(); }

TIDY_REGISTER_COMPONENT(Collider2D, t) { t.Property<Vec2>("offset", &Collider2D::offset, &Collider2D::setOffset); }
