/*
 * Gathers the faults of the settings, the sprite manifest, the scenes and the templates into one
 * list. Scenes and templates are built under one inactive holder object, so that faults met while
 * making the objects join those met while parsing. The holder goes, and repeated faults are
 * dropped, at the end.
 */
#include "platform/content/ContentCheck.h"

#include <optional>
#include <set>
#include <string_view>

#include "platform/content/ContentSource.h"
#include "platform/content/GameSettings.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/SceneContent.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
constexpr std::string_view kJson = ".json";
constexpr std::string_view kScenes = "Scenes/";

// "Prefabs/Tools/Duster.json" -> "Prefabs/Tools/Duster"; nothing for other files.
std::optional<std::string> ResourcePathOf(const std::string& file) {
  if (!file.ends_with(kJson)) return std::nullopt;
  return file.substr(0, file.size() - kJson.size());
}

void CheckTemplate(ResourceStore& store, const std::string& path, SceneObject* holder,
                   std::vector<ContentProblem>& problems) {
  ResourceStore::TemplateLoad load = store.LoadTemplateChecked(path);
  switch (load.status) {
    case ResourceStore::TemplateLoad::Status::Missing:
      problems.push_back({path + ".json", "", "", "no such template"});
      break;
    case ResourceStore::TemplateLoad::Status::Cycle:  // this and TooDeep only while a template is being read
    case ResourceStore::TemplateLoad::Status::TooDeep:
    case ResourceStore::TemplateLoad::Status::Broken:
      problems.insert(problems.end(), load.problems.begin(), load.problems.end());
      break;
    case ResourceStore::TemplateLoad::Status::Loaded:
      load.result->Instantiate(holder, problems);
      break;
  }
}
}  // namespace

std::vector<ContentProblem> ContentCheck::Run(ResourceStore& store, const ContentCheckOptions& options) {
  // Comes before the scenes and templates: their layer names are looked up in Layers, which this
  // fills.
  std::vector<ContentProblem> problems = GameSettings::Load(store);
  const auto& spriteProblems = store.spriteProblems();
  problems.insert(problems.end(), spriteProblems.begin(), spriteProblems.end());

  std::optional<Engine> ownEngine;
  // The check's own engine lives until the function returns, so it is still there when the holder
  // is destroyed.
  if (!Engine::HasCurrent()) ownEngine.emplace();
  SceneObject* holder = SceneObject::Create("ContentCheck");
  holder->SetActive(false);

  // "Scenes/Home.json" becomes "Scenes/Home" and then "Home", the name that Build takes.
  for (const std::string& file : store.source().ListFiles("Scenes"))
    if (auto path = ResourcePathOf(file)) SceneContent::Build(store, path->substr(kScenes.size()), holder, problems);
  for (const std::string& scene : options.scenes) {
    const std::string file = SceneContent::FileOf(scene);
    if (!store.source().ReadText(file))
      problems.push_back({file, "", "", "no such file: the game needs the scene '" + scene + "'"});
  }

  // A set, so that a template both named in the options and found in a folder is built once.
  std::set<std::string> templates(options.templates.begin(), options.templates.end());
  for (const std::string& folder : options.templateFolders)
    for (const std::string& file : store.source().ListFiles(folder))
      for (std::string& path : store.TemplatePathsIn(file)) templates.insert(std::move(path));
  for (const std::string& path : templates) CheckTemplate(store, path, holder, problems);

  SceneObject::Destroy(holder);
  // The parser passes on a broken template's faults wherever the template is instanced, so the
  // same fault can be in the list several times.
  return ContentProblem::Distinct(problems);
}
