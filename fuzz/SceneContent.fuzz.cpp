// A scene file through the content loader into live objects: any text is
// either refused whole or built, woken and run for a few frames (layout,
// drawing, input, animation) without a fault. The game's own content (its
// settings, sprites, templates and animations) is there to be instanced.
// After a NUL byte the input goes on with a collection of templates of its
// own ("Fuzz.json", instanced as "Fuzz/<name>"), so that templates can nest
// in each other, deep or many times over, and meet the loader's limits.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backends/common/GameRuntime.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kScene = "Fuzz";

MemoryContentSource* files = nullptr;

// The game's files and the input's, for a runtime of one input: a store
// keeps the templates it has read, and each input brings its own.
class InputContent final : public ContentSource {
 public:
  std::optional<std::string> ReadText(const std::string& path) const override { return files->ReadText(path); }
  std::vector<std::string> ListFiles(const std::string& folder) const override { return files->ListFiles(folder); }
};

std::unique_ptr<MemoryContentSource> GameContentWithoutScenes() {
  auto source = std::make_unique<MemoryContentSource>();
  const std::filesystem::path root = TIDY_CONTENT_DIR;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (relative.rfind("Scenes/", 0) == 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    source->Add(relative, text.str());
  }
  return source;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetEcho(false);
  files = GameContentWithoutScenes().release();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::Clear();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  files->Add(std::string("Scenes/") + kScene + ".json", input.substr(0, split));
  if (split == std::string::npos)
    files->Remove("Fuzz.json");
  else
    files->Add("Fuzz.json", input.substr(split + 1));
  GameRuntimeOptions options;
  options.content = std::make_unique<InputContent>();
  GameRuntime runtime(std::move(options));
  if (runtime.LoadScene(kScene))
    for (int frame = 0; frame < 3; ++frame) runtime.Step(1.0 / 60);
  return 0;
}
