#pragma once
// A sprite in the world, tinted by a colour, placed by its pivot at the
// object's origin and sized at its pixels-per-unit.
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "platform/render/list/Renderer.h"

class SpriteRenderer : public Renderer {
 public:
  const SpriteRef& sprite() const { return sprite_; }
  void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  void AppendTo(RenderList& list, const RenderContext& context) override;

 private:
  SpriteRef sprite_;
  Color color_;
  bool flipX_ = false;
  bool flipY_ = false;
};
