/*
 * Builds the small game in which the menu tests run. Splash, Home, Map and Room are written as
 * JSON in memory, while templates and other content are read from the game's folder on disk. SetUp
 * starts a runtime with memory storage and a headless mixer, StartIn passes through Splash to the
 * wanted screen, and Frames and Seconds advance the time. BackActions sits on each screen's camera
 * and records which back key actions were called.
 */
#include "tests/game/menus/MenuScenes.h"

#include <nlohmann/json.hpp>

#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MenuManager.h"
#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/ui/InputBlocker.h"

// The stack holds action names as strings, so each handler must be registered under exactly the
// name that is pushed.
TIDY_REGISTER_COMPONENT(BackActions, t) {
  t.Operation("HomeBackClick", &BackActions::HomeBackClick);
  t.Operation("BackClick", &BackActions::BackClick);
  t.Operation("btnPauseClick", &BackActions::btnPauseClick);
  t.Operation("btnCloseMoreAppsClick", &BackActions::btnCloseMoreAppsClick);
}

// The call is recorded first, then the confirmation opens. Opening it pushes its own close entry,
// which is what tests find on the stack after a press.
void BackActions::HomeBackClick() {
  calls.push_back("HomeBackClick");
  MenuManager::OfScene()->ShowPopUpMenu(MenuManager::FindInScene("Canvas/PopUps/PopUpAreYouSure"));
}

void BackActions::BackClick() {
  calls.push_back("BackClick");
  MenuManager::OfScene()->ShowPopUpMenu(MenuManager::FindInScene("Canvas/PopUps/PopUpAreYouSure"));
}

namespace {
using nlohmann::json;

// The fixture's scenes in memory, everything else from the game's content folder.
class OverlayContentSource final : public ContentSource {
 public:
  OverlayContentSource() : disk_(std::string(TIDY_SOURCE_DIR) + "/content") {}
  MemoryContentSource memory;
  std::optional<std::string> ReadText(const std::string& path) const override {
    // Memory comes first, so the fixture's scenes take the place of files with the same path on
    // disk.
    if (auto text = memory.ReadText(path)) return text;
    return disk_.ReadText(path);
  }
  // Only the disk is listed; scenes held in memory can be read by path but do not appear here.
  std::vector<std::string> ListFiles(const std::string& folder) const override { return disk_.ListFiles(folder); }

 private:
  DirectoryContentSource disk_;
};

// Anchors at opposite corners with no extra size make the rectangle fill its parent.
json Stretched() { return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

json PopUpNode(const std::string& name) { return {{"template", "Popups/PopUpBase"}, {"name", name}}; }

// Builds one screen around the given controller. An empty name, as used for Room, gives a screen
// without a controller; HomeScene also needs the path of its privacy popup.
json ScreenScene(const std::string& controller) {
  json camera = {{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"components", json::array({{{"type", "Camera"}}, {{"type", "BackActions"}}})}};
  if (controller == "HomeScene")
    camera["components"].push_back({{"type", "HomeScene"}, {"privacyPolicy", "Canvas/PopUps/PopUpPrivacy"}});
  else if (!controller.empty())
    camera["components"].push_back({{"type", controller}});
  // NoMenu is a bare inactive object without the popup template, for the tests of popups that have
  // no menu.
  json popUps = json::array({PopUpNode("PopUpA"), PopUpNode("PopUpB"), PopUpNode("PopUpRate"),
                             PopUpNode("PopUpPrivacy"), PopUpNode("PopUpAreYouSure"),
                             {{"template", "Popups/PopUpMessage"}},
                             {{"name", "NoMenu"}, {"active", false}}});
  json canvas = {{"name", "Canvas"},
                 {"components", json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}, {{"type", "MenuManager"}}})},
                 {"children", json::array({{{"name", "PopUps"}, {"components", json::array({Stretched()})}, {"children", popUps}},
                                           {{"name", "BlockAll"},
                                            {"components", json::array({Stretched(), {{"type", "InputBlocker"}}})}}})}};
  return {{"objects", json::array({camera, canvas})}};
}
}  // namespace

void MenuSceneTest::SetUp() {
  TearDown();  // table cases start the program again
  Log::SetEcho(false);
  BackActions::calls.clear();
  auto content = std::make_unique<OverlayContentSource>();
  // Splash holds the two prefabs that the other scenes lack, so a test that uses the back key or
  // sounds must pass through it.
  content->memory.Add("Scenes/Splash.json",
                      json{{"objects", json::array({{{"template", "Prefabs/EscapeButtonManager"}},
                                                    {{"template", "Prefabs/SoundManager"}}})}}
                          .dump());
  content->memory.Add("Scenes/Home.json", ScreenScene("HomeScene").dump());
  content->memory.Add("Scenes/Map.json", ScreenScene("MapScene").dump());
  content->memory.Add("Scenes/Room.json", ScreenScene("").dump());
  mixer = std::make_unique<HeadlessMixer>();
  auto memoryStore = std::make_unique<MemoryPreferenceStorage>();
  // The raw pointer is taken before ownership moves into the options, so tests can still count
  // saves. It must not be used once the runtime is gone.
  storage = memoryStore.get();
  GameRuntimeOptions options;
  options.content = std::move(content);
  options.storage = std::move(memoryStore);
  game = std::make_unique<GameRuntime>(std::move(options));
  Screen::SetSize(1920, 1080);
  // Lines logged while the runtime was being built are dropped, so tests see only their own.
  Log::Clear();
  input = std::make_unique<InputDriver>([this] { game->Step(kFrame); }, kFrame);
}

// Reset goes from user to used: the input driver steps the game, so it goes first, and the mixer
// outlives the game. Resetting empty pointers is harmless, which lets SetUp call this before the
// first start.
void MenuSceneTest::TearDown() {
  input.reset();
  game.reset();
  mixer.reset();
}

void MenuSceneTest::StartIn(const std::string& scene) {
  Load("Splash");
  Load(scene);
}

// A failed ASSERT returns only from this function, so the calling test goes on. The extra frame
// lets the new scene's components run once before anything is checked.
void MenuSceneTest::Load(const std::string& scene) {
  ASSERT_TRUE(game->LoadScene(scene)) << scene;
  Frames(1);
}

void MenuSceneTest::Frames(int n) {
  for (int i = 0; i < n; ++i) game->Step(kFrame);
}

// Adding 0.5 before the cast rounds to the nearest whole frame. With a frame of 0.02 s, for
// example, 0.5 s gives 25.5, cut to 25 frames.
void MenuSceneTest::Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

SceneObject* MenuSceneTest::PopUp(const std::string& name) { return MenuManager::FindInScene("Canvas/PopUps/" + name); }

// Needs a loaded scene with a MenuManager; Splash has none.
MenuManager& MenuSceneTest::Manager() { return *MenuManager::OfScene(); }

InputBlocker& MenuSceneTest::Blocker() { return *SceneObject::Find("Canvas/BlockAll")->GetComponent<InputBlocker>(); }

EscapeButtonManager& MenuSceneTest::Escape() { return *EscapeButtonManager::instance; }

// Returns a reference to the live stack and not a copy, so its contents change with the next press
// or popup.
const std::vector<std::string>& MenuSceneTest::Stack() { return EscapeButtonManager::EscapeButonFunctionStack; }
