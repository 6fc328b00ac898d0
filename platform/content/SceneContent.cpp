/*
 * Turns a scene document into objects: the store supplies the JSON, the parser makes object plans
 * from it, and the builder works from the plans. The overload without a parent passes null and its
 * own list, then logs what was collected.
 */
#include "platform/content/SceneContent.h"

#include "platform/content/ContentParser.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"

void SceneContent::Install(Engine& engine, ResourceStore& store) {
  // The builder keeps a reference to `store`, so the store must outlive every scene load of this
  // engine.
  engine.SetSceneBuilder([&store](const std::string& name) { return Build(store, name); });
}

bool SceneContent::Build(ResourceStore& store, const std::string& sceneName) {
  std::vector<ContentProblem> problems;
  const bool built = Build(store, sceneName, nullptr, problems);
  ContentProblem::LogAll(problems);
  return built;
}

bool SceneContent::Build(ResourceStore& store, const std::string& sceneName, SceneObject* parent,
                         std::vector<ContentProblem>& problems) {
  const std::string file = FileOf(sceneName);
  if (!ResourceStore::IsSafePath(sceneName)) {
    problems.push_back({file, "", "", "unsafe scene name"});
    return false;
  }
  // The caller's list may already hold faults, so success is judged by growth: with 2 on entry, a
  // third means this scene failed.
  const std::size_t before = problems.size();
  const std::shared_ptr<const nlohmann::json> doc = store.ReadDocumentCached(file, problems);
  if (!doc) return false;
  std::vector<ObjectPlan> plans = ContentParser(store, file, problems).ParseScene(*doc);
  if (problems.size() > before) return false;
  ObjectBuilder(store).Build(plans, parent, problems);
  return problems.size() == before;
}
