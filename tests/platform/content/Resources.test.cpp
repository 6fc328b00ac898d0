/*
 * Tests how content is found, cached and checked: sprites, JSON documents, animation controllers,
 * settings, the whole-content check and two file sources. Most tests write small files into
 * memory, load them through the store and compare the result or the fault lines; one uses a real
 * temporary folder. Caching is tested by replacing or removing a file halfway and then asking
 * again, where an equal pointer means the earlier object was reused. Layers and settings are
 * static, so they last until Statics::ResetAll.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/anim/AnimationController.h"
#include "platform/content/CachedContentSource.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/GameSettings.h"
#include "platform/content/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

class ResourcesTest : public ContentTest {};

TEST_F(ResourcesTest, SpritesComeFromTheManifest) {
  // Two sound entries and two faulty ones share the manifest, to show that a refused entry does
  // not take the others with it.
  Add("sprites.json",
      {{"BGCompressed/Room1", {{"width", 2400}, {"height", 1350}}},
       {"Items/Cup", {{"width", 64}, {"height", 32}, {"pivot", {0.5, 0}}, {"page", 2}, {"uv", {0, 0.5, 0.25, 1}}}},
       {"Items/Flat", {{"width", 0}, {"height", 10}}},
       {"Items/Odd", {{"width", 10}, {"height", 10}, {"shine", true}}}});
  SpriteRef room = store->LoadSprite("BGCompressed/Room1");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->path, "BGCompressed/Room1");
  // 100 pixels make one world unit: 2400 by 1350 becomes 24 by 13.5. The entry gives no pivot or
  // page, so the lines below check their defaults, the centre and -1.
  EXPECT_EQ(room->worldSize(), Vec2(24, 13.5f));
  EXPECT_EQ(room->pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(room->page, -1) << "not packed into an atlas";
  EXPECT_EQ(store->LoadSprite("BGCompressed/Room1"), room);

  SpriteRef cup = store->LoadSprite("Items/Cup");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(cup->page, 2);
  // Of the four uv numbers, {0, 0.5, 0.25, 1}, the second is v0 and the third is u1.
  EXPECT_FLOAT_EQ(cup->v0, 0.5f);
  EXPECT_FLOAT_EQ(cup->u1, 0.25f);

  // The refused entries were reported when the manifest was read.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"sprites.json: Items/Flat: width: expected a number above 0",
                                                "sprites.json: Items/Odd: shine: unknown property"}));
  Log::Clear();
  // A refused entry now reads like one that was never listed; its own fault is not logged again.
  EXPECT_EQ(store->LoadSprite("Items/Flat"), nullptr);
  EXPECT_EQ(store->LoadSprite("Items/Mug"), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"No sprite 'Items/Flat'", "No sprite 'Items/Mug'"}));
}

TEST_F(ResourcesTest, JsonDocumentsAreReadOnceAndFaultsNamed) {
  Add("Animations/Popup.json", {{"states", json::array()}});
  auto doc = store->LoadJson("Animations/Popup");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE((*doc)["states"].is_array());
  // With the file gone, the same pointer can only come from memory. LoadJson does not notice the
  // change, whereas ReadDocumentCached in the next test does.
  files.Remove("Animations/Popup.json");
  EXPECT_EQ(store->LoadJson("Animations/Popup"), doc);

  files.Add("Broken.json", "[1, 2");
  EXPECT_EQ(store->LoadJson("Broken"), nullptr);
  EXPECT_EQ(store->LoadJson("Missing"), nullptr);
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(Errors()[0].starts_with("Broken.json: invalid JSON at line 1")) << Errors()[0];
  EXPECT_EQ(Errors()[1], "Missing.json: no such file");
}

// Scenes, the sound list and animation controllers are read at every scene
// load: parsed again only when the file changed, and a fault named each time.
TEST_F(ResourcesTest, DocumentsByFileAreParsedAgainOnlyWhenChanged) {
  // Faults are added to this list rather than logged, and it is never cleared here, so the two
  // expected at the end come from all the calls together.
  std::vector<ContentProblem> problems;
  Add("Scenes/Room.json", {{"objects", json::array()}});
  auto doc = store->ReadDocumentCached("Scenes/Room.json", problems);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(store->ReadDocumentCached("Scenes/Room.json", problems), doc);

  Add("Scenes/Room.json", {{"objects", json::array({{{"name", "Camera"}}})}});
  auto changed = store->ReadDocumentCached("Scenes/Room.json", problems);
  ASSERT_NE(changed, nullptr);
  // The first version had no objects, so a size of 1 proves that the new text was parsed.
  EXPECT_EQ((*changed)["objects"].size(), 1u);
  EXPECT_TRUE(problems.empty());

  files.Add("Scenes/Room.json", "[1, 2");
  // A broken or missing file gives null even though an earlier version was read well; the old
  // document is not handed out in its place.
  EXPECT_EQ(store->ReadDocumentCached("Scenes/Room.json", problems), nullptr);
  files.Remove("Scenes/Room.json");
  EXPECT_EQ(store->ReadDocumentCached("Scenes/Room.json", problems), nullptr);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_TRUE(problems[0].Line().starts_with("Scenes/Room.json: invalid JSON")) << problems[0].Line();
  EXPECT_EQ(problems[1].Line(), "Scenes/Room.json: no such file");
}

// A room makes dozens of animated objects from a few controllers: one
// controller is shared until its file changes.
TEST_F(ResourcesTest, ObjectsShareAControllerUntilItsFileChanges) {
  Add("Animations/Blink.json", {{"default", "Idle"}, {"states", {{"Idle", json::object()}}}});
  Add("Prefabs/Lamp.json", {{"components", {{{"type", "AnimationController"}, {"controller", "Animations/Blink"}}}}});
  // Each call loads the template and makes a new lamp, so a later call can pick up an edited
  // controller although the prefab file itself stays the same.
  const auto controllerOf = [&] {
    SceneObject* lamp = store->LoadTemplate("Prefabs/Lamp")->Instantiate();
    return lamp->GetComponent<AnimationController>()->controller();
  };
  const AnimationControllerRef first = controllerOf();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(controllerOf(), first);

  Add("Animations/Blink.json", {{"default", "Dim"}, {"states", {{"Dim", json::object()}, {"Idle", json::object()}}}});
  const AnimationControllerRef changed = controllerOf();
  ASSERT_NE(changed, first);
  // Dim and Idle, where the first version had Idle alone.
  EXPECT_EQ(changed->states().size(), 2u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTest, SettingsFillTheLayersAndAnswerByKey) {
  Add("settings.json", {{"applicationIdentifier", "com.example.tidyrush"},
                        {"physicsLayers", {"Default", "", "UI", "Tool1Interact"}},
                        {"sortingLayers", {"Default", "Items", "HINT"}},
                        {"demoAdverts", {{"fill", true}}}});
  EXPECT_TRUE(GameSettings::Load(*store).empty());
  // A layer's number is its place in the list, counted from 0: Tool1Interact is the fourth entry
  // and gets 3, HINT the third and gets 2.
  EXPECT_EQ(Layers::NameToLayer("Tool1Interact"), 3);
  EXPECT_EQ(Layers::SortingLayerIndex("HINT"), 2);
  EXPECT_EQ(GameSettings::Text("applicationIdentifier"), "com.example.tidyrush");
  EXPECT_EQ(GameSettings::Get("demoAdverts")["fill"], true);
  // For an absent key Get answers with null, while Text returns the fallback it was given.
  EXPECT_TRUE(GameSettings::Get("storeSite").is_null());
  EXPECT_EQ(GameSettings::Text("storeSite", "none"), "none");

  // Both lists are faulty, and each must give its own line: the first fault does not end the load.
  // The new list has no Tool1Interact, so finding it at 3 afterwards shows that the old layers are
  // still in force.
  Add("settings.json", {{"physicsLayers", {"Default", "UI", "UI"}}, {"sortingLayers", {"Default", ""}}});
  auto problems = GameSettings::Load(*store);
  EXPECT_EQ(ContentProblem::Lines(problems),
            (std::vector<std::string>{"settings.json: physicsLayers: 'UI' is listed twice",
                                      "settings.json: sortingLayers: a layer needs a name"}));
  EXPECT_EQ(Layers::NameToLayer("Tool1Interact"), 3) << "refused lists leave the layers as they were";

  // The reset drops the layers and the settings together, so neither reaches the next test.
  Statics::ResetAll();
  EXPECT_EQ(Layers::NameToLayer("Tool1Interact"), -1);
  EXPECT_TRUE(GameSettings::Get("physicsLayers").is_null());
}

TEST_F(ResourcesTest, ContentCheckListsEveryProblemWithoutWakingAnything) {
  Add("settings.json", {{"physicsLayers", {"Default", "UI"}}});
  Add("sprites.json", {{"Items/Cup", {{"width", 10}, {"height", 10}}}, {"Items/Bad", {{"width", 10}}}});
  AddScene("Home", json::array({{{"name", "Menu"}, {"layer", "UI"}, {"components", {{{"type", "ContentProbe"}, {"picture", "Items/Cup"}}}}},
                                {{"template", "Popups/Missing"}}}));
  AddScene("Map", json::array({{{"name", "Map"}, {"components", {{{"type", "ContentProbe"}, {"target", "Gone"}}}}}}));
  // Fine must add no line: its target Body is its own child and resolves.
  Add("Popups/Fine.json", {{"components", {{{"type", "ContentProbe"}, {"target", "Body"}}}}, {"children", {{{"name", "Body"}}}}});
  Add("Popups/Typo.json", {{"components", {{{"type", "ContentProbe"}, {"labl", "x"}}}}});
  Add("Items/Room1/Cup_A.json", {{"components", {{{"type", "ContentProbe"}, {"picture", "Items/Mug"}}}}});
  files.Add("Animations/Popup.json", "{}");  // not a template folder

  // The first list names folders whose templates are all checked, the second single templates that
  // must exist, so Gone_A is a problem in itself. The expected order is the manifest, the scenes,
  // the single templates, then the folders.
  const auto problems = ContentCheck::Run(*store, {{"Popups"}, {"Items/Room1/Cup_A", "Items/Room1/Gone_A"}, {}});
  EXPECT_EQ(ContentProblem::Lines(problems),
            (std::vector<std::string>{
                "sprites.json: Items/Bad: needs a width and a height",
                "Scenes/Home.json: Missing: template: no template 'Popups/Missing'",
                "Scenes/Map.json: Map: ContentProbe.target: no object at path 'Gone'",
                "Items/Room1/Cup_A.json: Cup_A: ContentProbe.picture: no sprite 'Items/Mug'",
                "Items/Room1/Gone_A.json: no such template",
                "Popups/Typo.json: Typo: ContentProbe.labl: unknown field",
            }));
  // The check must leave the running engine as it found it: no component awake and, after a frame,
  // no object left.
  EXPECT_EQ(ContentProbe::awakes, 0);
  Frames(1);
  EXPECT_EQ(engine->objectCount(), 0u);
}

TEST_F(ResourcesTest, CleanContentPassesTheCheck) {
  // Settings without any layer lists are accepted, so an empty object is enough here.
  Add("settings.json", json::object());
  AddScene("Home", json::array({{{"name", "Menu"}}}));
  EXPECT_TRUE(ContentCheck::Run(*store, {}).empty());
}

// A plain TEST, because the fixture brings an engine of its own. The log and the statics therefore
// have to be reset by hand.
TEST(ContentCheckTest, RunsOnItsOwnEngineWhenNoneIsRunning) {
  Statics::ResetAll();
  Log::Clear();
  Log::SetEcho(false);
  MemoryContentSource files;
  files.Add("settings.json", "{}");
  files.Add("Scenes/Home.json", R"({"objects": [{"name": "Menu", "components": [{"type": "ContentProbe", "target": "Gone"}]}]})");
  ResourceStore store(files);
  const auto problems = ContentCheck::Run(store, {});
  EXPECT_EQ(ContentProblem::Lines(problems),
            std::vector<std::string>{"Scenes/Home.json: Menu: ContentProbe.target: no object at path 'Gone'"});
  // The engine made for the check must not stay current once the check returns.
  EXPECT_FALSE(Engine::HasCurrent());
}

TEST(DirectoryContentSourceTest, ReadsAndListsFilesInsideItsFolderOnly) {
  std::string pattern = (fs::temp_directory_path() / "tidyrush-content-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
  // holds the real folder name from here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // The source's root lies one level below the temporary folder, leaving room for secret.json
  // beside it. That file really exists, so getting nothing for ../secret.json is a refusal and not
  // just a miss.
  const fs::path root = fs::path(pattern) / "content";
  fs::create_directories(root / "Scenes");
  fs::create_directories(root / "Items/Room1");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the source reads it.
  std::ofstream(root / "Scenes/Home.json") << "{\"objects\": []}";
  std::ofstream(root / "Items/Room1/Cup_A.json") << "{}";
  std::ofstream(fs::path(pattern) / "secret.json") << "{}";

  DirectoryContentSource source(root);
  EXPECT_EQ(source.ReadText("Scenes/Home.json"), std::optional<std::string>("{\"objects\": []}"));
  EXPECT_EQ(source.ReadText("Scenes/Nope.json"), std::nullopt);
  EXPECT_EQ(source.ReadText("Scenes"), std::nullopt);
  EXPECT_EQ(source.ReadText("../secret.json"), std::nullopt);
  // Paths are relative to the root and sorted: Items comes first although Scenes was created
  // first.
  EXPECT_EQ(source.ListFiles(""), (std::vector<std::string>{"Items/Room1/Cup_A.json", "Scenes/Home.json"}));
  EXPECT_EQ(source.ListFiles("Items"), std::vector<std::string>{"Items/Room1/Cup_A.json"});
  EXPECT_TRUE(source.ListFiles("Nope").empty());
  EXPECT_TRUE(source.ListFiles("..").empty());
  // A failed EXPECT does not end the test, so the folder is removed in that case too.
  fs::remove_all(pattern);
}

// Stands for a file system that is slow to ask.
class CountingContentSource final : public ContentSource {
 public:
  explicit CountingContentSource(int& asked) : asked_(asked) { files_.Add("Scenes/Home.json", "{}"); }
  std::optional<std::string> ReadText(const std::string& path) const override {
    ++asked_;
    return files_.ReadText(path);
  }
  std::vector<std::string> ListFiles(const std::string& folder) const override {
    ++asked_;
    return files_.ListFiles(folder);
  }

 private:
  // A reference to the test's own counter: the cache takes ownership of this source, yet the test
  // must still read the count, and const methods may change what a reference points to. The
  // counter has to outlive the source.
  int& asked_;
  MemoryContentSource files_;
};

// A miss is answered from the listing of every file, taken once.
TEST(CachedContentSourceTest, AsksTheFilesOnceForEachFileAndListing) {
  int asked = 0;
  const CachedContentSource cached(std::make_unique<CountingContentSource>(asked));
  // Uncached, each round would cost four asks, twelve in all. Here the first round pays for
  // everything: the two missing files are settled by the full listing without being asked for, and
  // the later rounds add nothing.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(cached.ReadText("Scenes/Home.json"), std::optional<std::string>("{}"));
    EXPECT_EQ(cached.ReadText("Items/Cup.json"), std::nullopt);
    EXPECT_EQ(cached.ReadText("Items/Box.json"), std::nullopt);
    EXPECT_EQ(cached.ListFiles("Scenes"), std::vector<std::string>{"Scenes/Home.json"});
  }
  EXPECT_EQ(asked, 3);  // the listing of all files, the one file, the listing of Scenes
}
}  // namespace
