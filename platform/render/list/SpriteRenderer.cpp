/*
 * Turns one sprite into one quad, with the pivot and flips worked out in local space before the
 * corners are transformed to the screen.
 */
#include "platform/render/list/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/list/RenderContext.h"
#include "platform/render/list/RenderList.h"

TIDY_REGISTER_COMPONENT(SpriteRenderer, t) {
  t.Base<Renderer>();
  t.Property<SpriteRef>("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite);
  t.Property<Color>("color", &SpriteRenderer::color, &SpriteRenderer::setColor);
  t.Property<bool>("flipX", &SpriteRenderer::flipX, &SpriteRenderer::setFlipX);
  t.Property<bool>("flipY", &SpriteRenderer::flipY, &SpriteRenderer::setFlipY);
}

void SpriteRenderer::AppendTo(RenderList& list, const RenderContext& context) {
  if (!sprite_ || color_.a <= 0) return;
  const Sprite& s = *sprite_;
  const Vec2 size = s.worldSize();
  // The pivot is a fraction of the size: a 2 by 4 sprite with pivot (0.5, 0) spans x -1 to 1 and y
  // 0 to 4.
  const float left = -s.pivot.x * size.x, bottom = -s.pivot.y * size.y;
  const float right = left + size.x, top = bottom + size.y;
  // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors inside
  // the same rectangle even with an off-centre pivot.
  const float u0 = flipX_ ? s.u1 : s.u0, u1 = flipX_ ? s.u0 : s.u1;
  const float v0 = flipY_ ? s.v1 : s.v0, v1 = flipY_ ? s.v0 : s.v1;
  RenderQuad q;
  q.corners = {RenderVertex{context.LocalToScreen({left, bottom}), {u0, v0}},
               RenderVertex{context.LocalToScreen({right, bottom}), {u1, v0}},
               RenderVertex{context.LocalToScreen({right, top}), {u1, v1}},
               RenderVertex{context.LocalToScreen({left, top}), {u0, v1}}};
  q.premultipliedColor = Premultiplied(color_);
  q.page = s.page;
  q.source = &object();
  list.AddQuad(q);
}
