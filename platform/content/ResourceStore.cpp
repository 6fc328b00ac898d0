/*
 * Looks up templates, sprites and JSON documents in one content source and keeps what it has read.
 * Loading a template is re-entrant: the parser is handed this store, so a template instanced
 * inside another comes back through LoadTemplateChecked while the outer one is still on
 * loadingTemplates_. The checked and reading functions hand faults back to the caller, while
 * LoadTemplate, LoadSprite and LoadJson log them and return null.
 */
#include "platform/content/ResourceStore.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "platform/content/ContentParser.h"
#include "platform/content/ContentSource.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"

namespace {
ResourceStore* gCurrent = nullptr;
}  // namespace

// The source is held by reference, so it must outlive the store.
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

// Any two dots in a row are refused, so "a..b" fails as well as "a/../b", while a single dot
// passes. Empty paths and embedded zero characters are refused too.
bool ResourceStore::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  // One pass: every sprite and template lookup checks its path.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '\\' || c == '\0' || (c == '.' && i + 1 < path.size() && path[i + 1] == '.')) return false;
  }
  return true;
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

std::shared_ptr<const nlohmann::json> ResourceStore::ReadDocumentCached(const std::string& file,
                                                                         std::vector<ContentProblem>& problems) {
  // A fixed source skips even reading the text; any other source is read on each call and its text
  // compared with the kept copy.
  if (source_.fixed())
    if (auto it = parsedFiles_.find(file); it != parsedFiles_.end() && it->second.document) return it->second.document;
  std::optional<std::string> text = source_.ReadText(file);
  if (!text) {
    problems.push_back({file, "", "", "no such file"});
    return nullptr;
  }
  // This makes an empty entry for a new file. If parsing then fails the entry stays as it was, so
  // an older document is kept but not returned, and the next call with the faulty text parses it
  // again.
  ParsedFile& parsed = parsedFiles_[file];
  if (parsed.document && parsed.text == *text) return parsed.document;
  std::optional<nlohmann::json> doc = ParseDocument(file, *text, problems);
  if (!doc) return nullptr;
  // Replacing the whole entry also drops what MadeFromDocument built from the old document.
  // Callers still holding the old document keep it alive through their own pointer.
  parsed = {std::move(*text), std::make_shared<const nlohmann::json>(std::move(*doc)), nullptr, nullptr};
  return parsed.document;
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
  // Missing and Broken results are kept as well as loaded ones, so a failed template is not read
  // again.
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  // A path still on this list was asked for by its own content, directly or through other
  // templates. The map above cannot show that, since a result is stored only after its parse ends.
  if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end())
    return {TemplateLoad::Status::Cycle, nullptr, {}};
  // Not kept: the same template read from a shorter chain is fine.
  if (templatesBeingRead() >= ContentParser::kMaxTemplateDepth) return {TemplateLoad::Status::TooDeep, nullptr, {}};
  TemplateLoad load;
  if (!IsSafePath(path)) {
    templates_[path] = load;  // Missing
    return load;
  }

  // The template's own file first, else its entry in the folder's collection.
  std::string file = path + ".json";
  // Owns the parsed file while `root` points into it, so it has to live until the parser is done.
  std::optional<nlohmann::json> ownDocument;
  const nlohmann::json* root = nullptr;
  // Tells a file that exists but cannot be read as JSON (Broken, with its faults) from one that is
  // not there (Missing).
  bool unreadable = false;
  // A template's own file wins even when it is invalid: the collection is tried only when there is
  // no such file.
  if (std::optional<std::string> text = source_.ReadText(file)) {
    ownDocument = ParseDocument(file, *text, load.problems);
    root = ownDocument ? &*ownDocument : nullptr;
    unreadable = !ownDocument;
  } else if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) {
    // For "Items/Room3/Cup2_A" the collection is "Items/Room3.json" and the entry "Cup2_A".
    const std::string collectionFile = path.substr(0, slash) + ".json";
    if (const Collection* collection = FindCollection(collectionFile)) {
      const std::string entry = path.substr(slash + 1);
      if (collection->templates && collection->templates->contains(entry)) {
        // The parser puts this name in its problems, so they point at the collection rather than
        // at a file that does not exist.
        file = collectionFile;
        root = &(*collection->templates)[entry];
      } else if (!collection->problems.empty()) {
        load.problems = collection->problems;
        unreadable = true;
      }
    }
  }
  if (!root && !unreadable) {
    templates_[path] = load;  // Missing
    return load;
  }

  // The path must be on the list during the parse and off it afterwards: both the cycle check and
  // the depth limit read this list.
  loadingTemplates_.push_back(path);
  std::optional<ObjectPlan> plan;
  PlanSize size;
  if (root) {
    ContentParser parser(*this, file, load.problems);
    plan = parser.ParseTemplate(*root, path);
    size = parser.size();
  }
  loadingTemplates_.pop_back();
  // One fault is enough to drop the plan, even when the parser returned one.
  if (plan && load.problems.empty()) {
    load.status = TemplateLoad::Status::Loaded;
    load.result = std::make_shared<Template>(path, std::move(*plan), size);
  } else {
    load.status = TemplateLoad::Status::Broken;
  }
  // Looked up afresh, since nested loads may have added entries to the map during the parse.
  templates_[path] = load;
  return load;
}

// A file that does not exist is remembered as an empty optional, so the source is asked for it
// once. A file that is there but is no collection, or is invalid JSON, gives a Collection whose
// `templates` is null.
const ResourceStore::Collection* ResourceStore::FindCollection(const std::string& file) {
  if (auto it = collections_.find(file); it != collections_.end()) return it->second ? &*it->second : nullptr;
  std::optional<Collection>& read = collections_[file];
  std::optional<std::string> text = source_.ReadText(file);
  if (!text) return nullptr;
  read.emplace();
  read->document = ParseDocument(file, *text, read->problems);
  if (read->document && read->document->is_object()) {
    auto templates = read->document->find("templates");
    // This points into the document stored beside it, so the Collection must stay where it is. Map
    // nodes do not move when other files are added.
    if (templates != read->document->end() && templates->is_object()) read->templates = &*templates;
  }
  return &*read;
}

std::vector<std::string> ResourceStore::TemplatePathsIn(const std::string& file) {
  constexpr std::string_view kJson = ".json";
  if (!file.ends_with(kJson)) return {};
  const std::string path = file.substr(0, file.size() - kJson.size());
  const Collection* collection = FindCollection(file);
  // A missing or invalid file also yields its own path, but a collection with no entries yields an
  // empty list.
  if (!collection || !collection->templates) return {path};
  std::vector<std::string> paths;
  for (const auto& entry : collection->templates->items()) paths.push_back(path + "/" + entry.key());
  return paths;
}

std::shared_ptr<const Template> ResourceStore::LoadTemplate(const std::string& path) {
  // A room's entry asks for dozens; only an accepted path was ever loaded.
  if (auto it = templates_.find(path); it != templates_.end() && it->second.result) return it->second.result;
  if (!AcceptPath(path)) return nullptr;
  TemplateLoad load = LoadTemplateChecked(path);
  switch (load.status) {
    case TemplateLoad::Status::Missing:
      Log::Error("No template '" + path + "'");
      break;
    case TemplateLoad::Status::Cycle:
      Log::Error("Template '" + path + "' instances itself");
      break;
    case TemplateLoad::Status::TooDeep:  // only seen while a template is being read
      break;
    // The Broken result is kept with its problems, so each later request for the template logs
    // them again.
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
  // The manifest is read at the first use of a sprite, and its problems are logged then.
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
  // A kept document is returned without asking the source, so later changes to the file are not
  // seen. Failures are not kept, and the next call tries the file again.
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
