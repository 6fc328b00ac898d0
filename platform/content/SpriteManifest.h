#pragma once
// The sprites of the content, by resource path, from "sprites.json":
//
//   { "BGCompressed/Room1": { "width": 2400, "height": 1350, "pivot": [0.5, 0.5] }, ... }
//
// "pivot" (default [0.5, 0.5]) and "pixelsPerUnit" (default 100) are optional.
// The atlas packer writes the same file with "page" and "uv": [u0, v0, u1, v1]
// added to each entry it packed; entries without them draw from no atlas.
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/render/Sprite.h"

class ContentSource;

class SpriteManifest {
 public:
  static constexpr const char* kFile = "sprites.json";

  // Entries that do not fit are left out and reported.
  static SpriteManifest Read(const ContentSource& source);

  SpriteRef Find(const std::string& path) const;
  const std::vector<ContentProblem>& problems() const { return problems_; }

 private:
  void ReadEntry(const std::string& path, const nlohmann::json& entry);

  std::unordered_map<std::string, SpriteRef> sprites_;  // every sprite field of every instance looks here
  std::vector<ContentProblem> problems_;
};
