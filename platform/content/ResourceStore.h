#pragma once
// Run-time resources by path: templates, sprites and JSON documents of the
// content folder. Paths are relative to the content folder without extension
// ("Items/Room3/Cup2_A", "Prefabs/Tools/Duster"); a path with "..", a leading
// "/" or a backslash is refused with an error line. Templates and documents
// are read once and kept.
//
// A template is its own file ("Items/Room3/Cup2_A.json") or, when there is no
// such file, an entry of its folder's collection: "Items/Room3.json" holding
// { "templates": { "Cup2_A": { ... }, ... } }. Many small templates of one
// kind (a room's objects) then live in one file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/SpriteManifest.h"
#include "platform/render/Sprite.h"

class Template;
class ContentSource;

class ResourceStore {
 public:
  // One store at a time; it becomes the current one until it goes.
  explicit ResourceStore(const ContentSource& source);
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // The store of the running program.
  static ResourceStore& Current();
  static bool HasCurrent();

  const ContentSource& source() const { return source_; }

  // nullptr, with error lines, when the template is missing or its content is refused.
  std::shared_ptr<const Template> LoadTemplate(const std::string& path);
  // nullptr, with one error line, for a path the sprite manifest does not list.
  SpriteRef LoadSprite(const std::string& path);
  // Any JSON document of the content folder ("settings", "Animations/Popup").
  std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);

  static bool IsSafePath(const std::string& path);

  // --- For the content loader and the content check: results with every fault, nothing logged ---
  struct TemplateLoad {
    // TooDeep: asked for inside ContentParser::kMaxTemplateDepth templates
    // being read, so not read (its own content may be sound).
    enum class Status { Loaded, Missing, Cycle, TooDeep, Broken };
    Status status = Status::Missing;
    std::shared_ptr<const Template> result;
    std::vector<ContentProblem> problems;  // the template file's own faults (Broken)
  };
  TemplateLoad LoadTemplateChecked(const std::string& path);
  // How many templates are being read, one inside the next, at this moment.
  int templatesBeingRead() const { return static_cast<int>(loadingTemplates_.size()); }
  SpriteRef FindSprite(const std::string& path);
  const std::vector<ContentProblem>& spriteProblems() { return sprites().problems(); }
  // The template paths a file of a template folder holds: a collection's
  // entries ("Items/Room3.json" -> "Items/Room3/Cup2_A", ...), else the file's
  // own path. Nothing for files that are not JSON.
  std::vector<std::string> TemplatePathsIn(const std::string& file);
  // A document by file name ("Scenes/Home.json"); faults are added to `problems`.
  std::optional<nlohmann::json> ReadDocument(const std::string& file, std::vector<ContentProblem>& problems) const;
  // The same, shared, and parsed again only when the file's text changed
  // (never, from a source whose files are fixed):
  // scenes, the sound list and animation controllers are read at every scene
  // load, and parsing them was most of the load.
  std::shared_ptr<const nlohmann::json> ReadDocumentCached(const std::string& file,
                                                           std::vector<ContentProblem>& problems);
  // What `make` builds from such a document (an animation controller), kept
  // with the document and built again only when the document is parsed again:
  // a room makes dozens of animated objects from a handful of controllers, and
  // building one at each was a fifth of entering a room. `make` returns nullptr
  // for a document it refuses; nothing is kept then.
  template <class T, class Make>
  std::shared_ptr<const T> MadeFromDocument(const std::string& file, std::vector<ContentProblem>& problems,
                                            Make&& make);

 private:
  static std::optional<nlohmann::json> ParseDocument(const std::string& file, const std::string& text,
                                                    std::vector<ContentProblem>& problems);
  const SpriteManifest& sprites();
  struct Collection {
    const nlohmann::json* templates = nullptr;  // into `document`; null when the file is no collection
    std::optional<nlohmann::json> document;
    std::vector<ContentProblem> problems;       // the file could not be read as JSON
  };
  // The file read once as a possible collection; null when there is no such file.
  const Collection* FindCollection(const std::string& file);
  // Logs the refusal of an unsafe path.
  static bool AcceptPath(const std::string& path);

  const ContentSource& source_;
  // By hash: a room's entry looks up dozens among hundreds of paths that share long beginnings.
  std::unordered_map<std::string, TemplateLoad> templates_;
  std::vector<std::string> loadingTemplates_;  // nested instancing in progress, to catch cycles
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents_;
  struct ParsedFile {
    std::string text;
    std::shared_ptr<const nlohmann::json> document;
    std::shared_ptr<const void> made;  // by MadeFromDocument, as a `madeType`
    const std::type_info* madeType = nullptr;
  };
  std::map<std::string, ParsedFile, std::less<>> parsedFiles_;
  std::map<std::string, std::optional<Collection>, std::less<>> collections_;  // by file
  std::optional<SpriteManifest> sprites_;
};

template <class T, class Make>
std::shared_ptr<const T> ResourceStore::MadeFromDocument(const std::string& file, std::vector<ContentProblem>& problems,
                                                         Make&& make) {
  const std::shared_ptr<const nlohmann::json> document = ReadDocumentCached(file, problems);
  if (!document) return nullptr;
  ParsedFile& parsed = parsedFiles_[file];
  if (parsed.made && parsed.madeType == &typeid(T)) return std::static_pointer_cast<const T>(parsed.made);
  std::shared_ptr<const T> made = make(*document);
  if (made) {
    parsed.made = made;
    parsed.madeType = &typeid(T);
  }
  return made;
}
