#pragma once
// The game's settings from "settings.json", read at boot:
//
//   { "applicationIdentifier": "...", "physicsLayers": ["Default", ...],
//     "sortingLayers": ["Default", ..., "HINT"], "advertIdentifiers": { ... },
//     "privacyAddress": "...", "storeSite": "...", "demoAdverts": { ... } }
//
// The layer lists go to Layers (a physics layer's number is its index; ""
// leaves a number unused); every other value is read by its key.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentProblem.h"

class ResourceStore;

class GameSettings {
 public:
  static constexpr const char* kFile = "settings.json";

  // Faults are logged as well as returned; a refused layer list leaves Layers as it was.
  static std::vector<ContentProblem> Load(ResourceStore& store);

  // null when the settings have no such key.
  static const nlohmann::json& Get(const std::string& key);
  static std::string Text(const std::string& key, const std::string& fallback = "");
  static const nlohmann::json& All() { return values_; }

  static void Reset();

 private:
  static inline nlohmann::json values_ = nlohmann::json::object();
};
