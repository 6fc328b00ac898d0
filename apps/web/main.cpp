// The web game: boots the game in the page's canvas and hands the frame loop
// to the browser. The game starts at the splash screen; the page's ?scene=
// starts another scene and ?room=N goes straight into room N, for development.
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/common/RoomStart.h"
#include "platform/backends/web/WebPage.h"
#include "platform/backends/web/WebRuntime.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kDefaultScene = "Splash";
// Where the game's templates are: the rooms' items, the popups, the prefabs.
const std::vector<std::string> kTemplateFolders = {"Items", "Popups", "Prefabs"};
}  // namespace

int main() {
  // Lives for the page: the frame loop keeps calling into it after main.
  static std::unique_ptr<WebRuntime> runtime;
  runtime = std::make_unique<WebRuntime>();
  if (!runtime->Boot()) return 1;
  runtime->PreloadTemplates(kTemplateFolders);
  std::string scene = WebPage::QueryValue("scene");
  if (const std::string room = WebPage::QueryValue("room"); !room.empty())
    scene = RoomStart::SceneFor("Web: ?room=" + room, room);
  if (scene.empty()) scene = kDefaultScene;
  if (!runtime->LoadScene(scene) && scene != kDefaultScene) {
    Log::Error("Web: no scene \"" + scene + "\"; starting with " + kDefaultScene);
    runtime->LoadScene(kDefaultScene);
  }
  runtime->Run();
  return 0;
}
