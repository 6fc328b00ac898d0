#include "platform/content/ResourceStore.h"

#include <algorithm>
#include <cassert>

#include "platform/content/ContentParser.h"
#include "platform/content/ContentSource.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"

namespace {
ResourceStore* gCurrent = nullptr;
}  // namespace

ResourceStore::ResourceStore(const ContentSource& source) : source_(source) {
  assert(!gCurrent && "one resource store at a time");
  gCurrent = this;
}

ResourceStore::~ResourceStore() { gCurrent = nullptr; }

ResourceStore& ResourceStore::Current() {
  assert(gCurrent && "no resource store is running");
  return *gCurrent;
}

bool ResourceStore::HasCurrent() { return gCurrent != nullptr; }

bool ResourceStore::IsSafePath(const std::string& path) {
  return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
         path.find('\\') == std::string::npos && path.find('\0') == std::string::npos;
}

bool ResourceStore::AcceptPath(const std::string& path) {
  if (IsSafePath(path)) return true;
  Log::Error("Refused unsafe resource path '" + path + "'");
  return false;
}

std::optional<nlohmann::json> ResourceStore::ReadDocument(const std::string& file,
                                                          std::vector<ContentProblem>& problems) const {
  std::optional<std::string> text = source_.ReadText(file);
  if (!text) {
    problems.push_back({file, "", "", "no such file"});
    return std::nullopt;
  }
  return ParseDocument(file, *text, problems);
}

std::optional<nlohmann::json> ResourceStore::ParseDocument(const std::string& file, const std::string& text,
                                                           std::vector<ContentProblem>& problems) {
  std::string error;
  std::optional<nlohmann::json> doc = JsonText::Parse(text, error);
  if (!doc) problems.push_back({file, "", "", error});
  return doc;
}

// --- Templates ---

ResourceStore::TemplateLoad ResourceStore::LoadTemplateChecked(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end())
    return {TemplateLoad::Status::Cycle, nullptr, {}};
  const std::string file = path + ".json";
  TemplateLoad load;
  std::optional<std::string> text = IsSafePath(path) ? source_.ReadText(file) : std::nullopt;
  if (!text) {
    templates_[path] = load;  // Missing
    return load;
  }
  loadingTemplates_.push_back(path);
  std::optional<ObjectPlan> plan;
  if (std::optional<nlohmann::json> doc = ParseDocument(file, *text, load.problems)) {
    ContentParser parser(*this, file, load.problems);
    plan = parser.ParseTemplate(*doc, path);
  }
  loadingTemplates_.pop_back();
  if (plan && load.problems.empty()) {
    load.status = TemplateLoad::Status::Loaded;
    load.result = std::make_shared<Template>(path, std::move(*plan));
  } else {
    load.status = TemplateLoad::Status::Broken;
  }
  templates_[path] = load;
  return load;
}

std::shared_ptr<const Template> ResourceStore::LoadTemplate(const std::string& path) {
  if (!AcceptPath(path)) return nullptr;
  TemplateLoad load = LoadTemplateChecked(path);
  switch (load.status) {
    case TemplateLoad::Status::Missing:
      Log::Error("No template '" + path + "'");
      break;
    case TemplateLoad::Status::Cycle:
      Log::Error("Template '" + path + "' instances itself");
      break;
    case TemplateLoad::Status::Broken:
      ContentProblem::LogAll(load.problems);
      break;
    case TemplateLoad::Status::Loaded:
      break;
  }
  return load.result;
}

// --- Sprites ---

const SpriteManifest& ResourceStore::sprites() {
  if (!sprites_) {
    sprites_ = SpriteManifest::Read(source_);
    ContentProblem::LogAll(sprites_->problems());
  }
  return *sprites_;
}

SpriteRef ResourceStore::FindSprite(const std::string& path) { return IsSafePath(path) ? sprites().Find(path) : nullptr; }

SpriteRef ResourceStore::LoadSprite(const std::string& path) {
  if (!AcceptPath(path)) return nullptr;
  SpriteRef sprite = sprites().Find(path);
  if (!sprite) Log::Error("No sprite '" + path + "'");
  return sprite;
}

// --- Documents ---

std::shared_ptr<const nlohmann::json> ResourceStore::LoadJson(const std::string& path) {
  if (!AcceptPath(path)) return nullptr;
  if (auto it = documents_.find(path); it != documents_.end()) return it->second;
  std::vector<ContentProblem> problems;
  std::optional<nlohmann::json> read = ReadDocument(path + ".json", problems);
  if (!read) {
    ContentProblem::LogAll(problems);
    return nullptr;
  }
  auto doc = std::make_shared<const nlohmann::json>(std::move(*read));
  documents_[path] = doc;
  return doc;
}
