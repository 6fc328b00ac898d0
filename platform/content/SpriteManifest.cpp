/*
 * Reads the sprite list into a map from path to shared sprite, which later lookups search. Reading
 * goes entry by entry: one that passes every check enters the map, while a refused one leaves a
 * problem and the others still load. A document that cannot be parsed or is not an object gives an
 * empty manifest with one problem.
 */
#include "platform/content/SpriteManifest.h"

#include "platform/content/ContentSource.h"
#include "platform/content/JsonText.h"

namespace {
bool IsPositive(const nlohmann::json& j) { return j.is_number() && j.get<float>() > 0; }

// Wants exactly `count` numbers. On failure `out` may be partly written: [0.5, "x"] stores 0.5 and
// then returns false, so callers must drop the buffer.
bool ReadNumbers(const nlohmann::json& j, std::size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

SpriteManifest SpriteManifest::Read(const ContentSource& source) {
  SpriteManifest manifest;
  std::optional<std::string> text = source.ReadText(kFile);
  // A missing file is no fault: the manifest stays empty and without problems.
  if (!text) return manifest;  // content without pictures
  std::string error;
  std::optional<nlohmann::json> doc = JsonText::Parse(*text, error);
  if (!doc || !doc->is_object()) {
    manifest.problems_.push_back({kFile, "", "", doc ? "expected { \"path\": { ... } }" : error});
    return manifest;
  }
  for (const auto& [path, entry] : doc->items()) manifest.ReadEntry(path, entry);
  return manifest;
}

// The sprite is filled aside and stored on the last line, so an early return leaves no half-read
// sprite behind. The first fault ends the entry, giving at most one problem for each.
void SpriteManifest::ReadEntry(const std::string& path, const nlohmann::json& entry) {
  auto refuse = [&](const std::string& field, const std::string& message) {
    problems_.push_back({kFile, path, field, message});
  };
  if (!entry.is_object()) return refuse("", "expected { \"width\": w, \"height\": h, ... }");
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  for (const auto& [key, value] : entry.items()) {
    if (key == "width" || key == "height" || key == "pixelsPerUnit") {
      if (!IsPositive(value)) return refuse(key, "expected a number above 0");
      (key == "width" ? sprite->width : key == "height" ? sprite->height : sprite->pixelsPerUnit) = value.get<float>();
    } else if (key == "pivot") {
      float p[2];
      if (!ReadNumbers(value, 2, p)) return refuse(key, "expected [x, y]");
      sprite->pivot = {p[0], p[1]};
    } else if (key == "page") {
      // Page 0 is accepted; a number held as a float, such as 1.0, is refused.
      if (!value.is_number_integer() || value.get<int>() < 0) return refuse(key, "expected an atlas page number");
      sprite->page = value.get<int>();
    } else if (key == "uv") {
      float uv[4];
      if (!ReadNumbers(value, 4, uv)) return refuse(key, "expected [u0, v0, u1, v1]");
      sprite->u0 = uv[0];
      sprite->v0 = uv[1];
      sprite->u1 = uv[2];
      sprite->v1 = uv[3];
    } else if (key == "icon" || key == "svg") {
      // Where the content pipeline draws the picture from; the game itself never reads it.
      if (!value.is_string() || value.get<std::string>().empty()) return refuse(key, "expected a source name");
    } else {
      return refuse(key, "unknown property");
    }
  }
  // These two checks concern keys in combination, so they wait until each key has been checked
  // alone.
  if (entry.contains("icon") && entry.contains("svg")) return refuse("", "takes an icon or an svg, not both");
  if (!entry.contains("width") || !entry.contains("height")) return refuse("", "needs a width and a height");
  sprites_[path] = std::move(sprite);
}

SpriteRef SpriteManifest::Find(const std::string& path) const {
  auto it = sprites_.find(path);
  return it == sprites_.end() ? nullptr : it->second;
}
