// A scene file through the content loader into live objects: any text is
// either refused whole or built, woken and run for a few frames (layout,
// drawing, input, animation) without a fault. The game's own content (its
// settings, sprites, templates and animations) is there to be instanced.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backends/common/GameRuntime.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
constexpr const char* kScene = "Fuzz";

MemoryContentSource* files = nullptr;
GameRuntime* runtime = nullptr;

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
  auto content = GameContentWithoutScenes();
  files = content.get();
  GameRuntimeOptions options;
  options.content = std::move(content);
  runtime = new GameRuntime(std::move(options));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::Clear();
  files->Add(std::string("Scenes/") + kScene + ".json", std::string(reinterpret_cast<const char*>(data), size));
  if (runtime->LoadScene(kScene))
    for (int frame = 0; frame < 3; ++frame) runtime->Step(1.0 / 60);
  // Survivors of scene loads too, so no input leaves anything for the next.
  for (const auto& root : runtime->engine().roots()) SceneObject::Destroy(root.get());
  runtime->Step(1.0 / 60);
  return 0;
}
