#pragma once
// Checks the whole content folder at once: the settings, the sprite manifest,
// every scene under "Scenes/" and every template, each built with every
// reference and resource resolved. Returns every fault found, not just the
// first; an empty list means the content is sound.
//
// The objects it builds stay inactive, so no component wakes; it runs on the
// current engine when there is one and on its own otherwise. It loads the
// settings into Layers, as the game's boot does.
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

class ResourceStore;

struct ContentCheckOptions {
  // Folders whose every .json file is a template ("Prefabs", "Popups").
  std::vector<std::string> templateFolders;
  // Further templates by path, such as those the game names in code.
  std::vector<std::string> templates;
  // Scenes the game loads by name ("Home"): each missing one is a problem
  // (the check builds every scene there is, so it cannot tell on its own).
  std::vector<std::string> scenes;
};

class ContentCheck {
 public:
  static std::vector<ContentProblem> Run(ResourceStore& store, const ContentCheckOptions& options);
};
