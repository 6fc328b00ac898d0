#pragma once
// What a world renderer is given to append its quads: where its object lands
// on the screen (the camera included) and the camera alone, for renderers
// whose pieces live in world space (particles).
#include "platform/core/Transform2D.h"
#include "platform/core/Vec.h"

struct RenderContext {
  Transform2D worldToScreen;
  Transform2D localToScreen;

  Vec2 LocalToScreen(Vec2 local) const { return localToScreen.Apply({local.x, local.y, 0}).xy(); }
  Vec2 WorldToScreen(Vec3 world) const { return worldToScreen.Apply(world).xy(); }
};
