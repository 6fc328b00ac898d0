#pragma once
// Run-time resources by path: templates, sprites, audio clips, animations.
// Paths are relative to the content folder without extension
// ("Items/Room3/Cup2_A", "Prefabs/Tools/Duster"); a path with "..", a leading
// "/" or a backslash is refused with an error line.
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Sprite.h"

class Template;
class ContentSource;

class ResourceStore {
 public:
  // The store of the running engine.
  static ResourceStore& Current();

  std::shared_ptr<const Template> LoadTemplate(const std::string& path);
  SpriteRef LoadSprite(const std::string& path);
  // Any JSON document of the content folder ("settings", "Animations/Popup").
  std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);

  static bool IsSafePath(const std::string& path);
};
