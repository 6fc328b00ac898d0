#pragma once
// Scenes as content: "Scenes/<Name>.json" holds { "objects": [ node, ... ] },
// the scene's top objects. Installed as the engine's scene builder, so
// Engine::LoadScene(name) builds from these files.
#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"

class Engine;
class ResourceStore;
class SceneObject;

class SceneContent {
 public:
  static void Install(Engine& engine, ResourceStore& store);
  // Builds the named scene's objects as scene roots. On any fault nothing is
  // built: each fault is logged as one error line and the result is false.
  static bool Build(ResourceStore& store, const std::string& sceneName);
  // The same under `parent` and without logging; faults are added to `problems`.
  static bool Build(ResourceStore& store, const std::string& sceneName, SceneObject* parent,
                    std::vector<ContentProblem>& problems);
  static std::string FileOf(const std::string& sceneName) { return "Scenes/" + sceneName + ".json"; }
};
