#pragma once
// A picture the game draws: its size in pixels at 100 pixels a world unit,
// its pivot, and where it sits in a texture atlas once the content pipeline
// has packed it (headless runs have no atlas and leave page at -1).
#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Vec.h"

struct Sprite {
  std::string path;          // resource path, "Items/Room3/Cup2_A"
  float width = 100;         // pixels
  float height = 100;
  Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom left
  float pixelsPerUnit = 100;
  int page = -1;             // atlas page
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sprite fields are resource paths in content, or null.
template <>
struct FieldTraits<SpriteRef> {
  static FieldError Bind(SpriteRef& f, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json ToJson(const SpriteRef& f) { return f ? nlohmann::json(f->path) : nullptr; }
};
