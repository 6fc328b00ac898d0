/*
 * Reads the settings document into one static value and hands its two layer lists to Layers. Load
 * replaces the stored values only when the document was read and is an object; a refused layer
 * list is reported, but the other settings still take effect. Get and Text look in the stored
 * value, so before a successful Load, or after Reset, they give null and the fallback.
 */
#include "platform/content/GameSettings.h"

#include <cstdint>
#include <set>

#include "platform/content/ResourceStore.h"
#include "platform/core/Layers.h"
#include "platform/core/Statics.h"

namespace {
const StaticsRegistrar kRegistrar([] { Statics::RegisterReset("GameSettings", GameSettings::Reset); });

// A list of layer names; `allowGaps` lets "" stand for an unused number.
std::optional<std::vector<std::string>> ReadLayerNames(const nlohmann::json& j, std::size_t max, bool allowGaps,
                                                       std::string& error) {
  if (!j.is_array()) {
    error = "expected an array of names";
    return std::nullopt;
  }
  if (j.size() > max) {
    error = "more than " + std::to_string(max) + " layers";
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto& n : j) {
    if (!n.is_string()) {
      error = "expected names";
      return std::nullopt;
    }
    std::string name = n.get<std::string>();
    if (name.empty() && !allowGaps) {
      error = "a layer needs a name";
      return std::nullopt;
    }
    // Gaps are exempt from the duplicate check: with gaps allowed, ["Default", "", "", "UI"]
    // passes and UI keeps index 3.
    if (!name.empty() && !seen.insert(name).second) {
      error = "'" + name + "' is listed twice";
      return std::nullopt;
    }
    names.push_back(std::move(name));
  }
  return names;
}
}  // namespace

std::vector<ContentProblem> GameSettings::Load(ResourceStore& store) {
  std::vector<ContentProblem> problems;
  std::optional<nlohmann::json> doc = store.ReadDocument(kFile, problems);
  if (doc && !doc->is_object()) problems.push_back({kFile, "", "", "expected an object"});
  if (!problems.empty()) {
    ContentProblem::LogAll(problems);
    return problems;
  }
  // doc holds an object here, since a failed read leaves a problem and has returned above.
  // References handed out earlier by Get end with the old values.
  values_ = std::move(*doc);
  auto readLayers = [&](const char* key, std::size_t max, bool allowGaps, void (*apply)(std::vector<std::string>)) {
    if (!values_.contains(key)) return;
    std::string error;
    if (auto names = ReadLayerNames(values_[key], max, allowGaps, error))
      apply(std::move(*names));
    else
      problems.push_back({kFile, "", key, error});
  };
  readLayers("physicsLayers", 32, true, Layers::SetPhysicsLayers);
  readLayers("sortingLayers", SIZE_MAX, false, Layers::SetSortingLayers);
  ContentProblem::LogAll(problems);
  return problems;
}

const nlohmann::json& GameSettings::Get(const std::string& key) {
  // Static, so the reference returned for an absent key outlives the call.
  static const nlohmann::json kNone;
  auto it = values_.find(key);
  return it == values_.end() ? kNone : *it;
}

std::string GameSettings::Text(const std::string& key, const std::string& fallback) {
  const nlohmann::json& v = Get(key);
  return v.is_string() ? v.get<std::string>() : fallback;
}

void GameSettings::Reset() { values_ = nlohmann::json::object(); }
