/*
 * Describes scenes and a sprite table as in-memory JSON, loads them through the engine and
 * compares the resulting object tree with the description. One scene carries a probe component
 * with a field of each kind the checks cover, so a single load exercises plain values, a property
 * setter, references, a sprite and a click action. The other tests look at timing: fields are
 * bound before Awake, and a scene change tells both the new objects and a kept one that it has
 * happened. Layers and sprites are set up before a load because the scenes refer to them by name.
 */
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class SceneLoadingTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // The position in this list is the layer number, so "UI" is 1 and "Tool1Interact" is 2. The
    // layer checks below depend on that order.
    Layers::SetPhysicsLayers({"Default", "UI", "Tool1Interact"});
    Add("sprites.json", {{"BGCompressed/Room1", {{"width", 2400}, {"height", 1350}}}});
  }
};

// The probe refers to objects built after it, an inactive one included.
json HomeScene() {
  // In nlohmann brace lists, a list made up entirely of pairs that start with a string becomes an
  // object, and other lists become arrays. So {"size", {2, 3}} holds an array, while {{"name",
  // "Main Camera"}, ...} is an object. Keep this in mind when adding braces.
  return json::array({
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"position", {0, 0, -10}},
       {"components",
        {{{"type", "ContentProbe"},
          {"count", 3},
          {"speed", 1.5},
          {"flag", true},
          {"label", "home"},
          {"size", {2, 3}},
          {"offset", {1, 2, 3}},
          {"tint", "#ff000080"},
          {"steps", {1, 2, 3}},
          {"mood", 2},
          {"volume", 0.25},
          {"target", "Canvas/Panel/Button"},
          {"peer", "Canvas/Panel/Button"},
          {"targets", {"Canvas", nullptr, "Canvas/Panel"}},
          {"picture", "BGCompressed/Room1"},
          {"onClick", {{{"target", "Canvas/Panel/Button"}, {"operation", "Poke"}, {"argument", 7}}}}}}}},
      {{"name", "Canvas"},
       {"layer", "UI"},
       {"children",
        {{{"name", "Panel"},
          {"active", false},
          {"rotation", 90},
          {"scale", {2, 2}},
          {"children",
           {{{"name", "Button"},
             {"layer", "Tool1Interact"},
             {"components", {{{"type", "ContentPeer"}, {"enabled", false}, {"value", 4}}}}}}}}}}},
  });
}

TEST_F(SceneLoadingTest, BuildsTheTreeAndBindsEveryKindOfField) {
  AddScene("Home", HomeScene());
  ASSERT_TRUE(engine->LoadSceneNow("Home")) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(Errors().empty());

  ASSERT_EQ(engine->roots().size(), 2u);
  // Roots keep the order of the JSON array, camera first.
  SceneObject* camera = engine->roots()[0].get();
  SceneObject* canvas = engine->roots()[1].get();
  SceneObject* panel = canvas->FindChild("Panel");
  SceneObject* button = canvas->FindChild("Panel/Button");
  ASSERT_TRUE(panel && button);
  EXPECT_EQ(camera->tag(), "MainCamera");
  EXPECT_EQ(camera->localPosition(), Vec3(0, 0, -10));
  EXPECT_EQ(canvas->layer(), 1);
  EXPECT_EQ(button->layer(), 2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->localRotation(), 90);
  EXPECT_EQ(panel->localScale(), Vec3(2, 2, 1)) << "a two-number scale keeps z at 1";

  auto* probe = camera->GetComponent<ContentProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "home");
  EXPECT_EQ(probe->size, Vec2(2, 3));
  EXPECT_EQ(probe->offset, Vec3(1, 2, 3));
  // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, so the value is 128 / 255,
  // about 0.502.
  EXPECT_FLOAT_EQ(probe->tint.a, 128 / 255.0f);
  EXPECT_EQ(probe->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe->mood, ProbeMood::Busy);
  EXPECT_FLOAT_EQ(probe->volume(), 0.25f);
  EXPECT_EQ(probe->volumeSets, 1) << "properties go through their setter";
  EXPECT_EQ(probe->target.get(), button) << "references reach inactive objects";
  auto* peer = button->GetComponent<ContentPeer>();
  EXPECT_EQ(probe->peer.get(), peer);
  ASSERT_EQ(probe->targets.size(), 3u);
  EXPECT_EQ(probe->targets[0].get(), canvas);
  // A null entry keeps its place in the list as an empty reference, so the panel stays at index 2.
  EXPECT_EQ(probe->targets[1].get(), nullptr);
  EXPECT_EQ(probe->targets[2].get(), panel);
  ASSERT_NE(probe->picture, nullptr);
  EXPECT_EQ(probe->picture->width, 2400);

  EXPECT_FALSE(peer->enabled());
  EXPECT_EQ(peer->value, 4);
  ASSERT_EQ(probe->onClick.size(), 1u);
  // The button is inactive through its parent, so the panel is switched on before the click action
  // runs. The peer itself stays disabled, which shows that a disabled component still receives the
  // operation with its argument 7.
  panel->SetActive(true);
  probe->onClick[0].Invoke();
  EXPECT_EQ(peer->poked, std::vector<int>{7});
}

TEST_F(SceneLoadingTest, AwakeRunsAfterEveryFieldIsBound) {
  AddScene("Home", HomeScene());
  // The referenced peer sits on an object made after the probe, and its own
  // object is inactive, so it has not woken yet.
  ASSERT_TRUE(engine->LoadSceneNow("Home"));
  auto* probe = engine->roots()[0]->GetComponent<ContentProbe>();
  EXPECT_EQ(ContentProbe::awakes, 1);
  EXPECT_EQ(probe->labelAtAwake, "home");
  EXPECT_NE(probe->peerAtAwake, nullptr);
}

TEST_F(SceneLoadingTest, LoadKeepsSurvivorsAndTellsEveryoneTheSceneLoaded) {
  AddScene("Splash", json::array({{{"name", "Sound"}, {"components", {{{"type", "ContentProbe"}}}}},
                                   {{"name", "Logo"}, {"components", {{{"type", "ContentProbe"}}}}}}));
  AddScene("Home", json::array({{{"name", "Menu"}, {"components", {{{"type", "ContentProbe"}}}}}}));
  ASSERT_TRUE(engine->LoadSceneNow("Splash"));
  SceneObject* sound = SceneObject::Find("Sound");
  ASSERT_NE(sound, nullptr);
  // This has to come before the next load, which removes objects that are not marked to survive.
  sound->DontDestroyOnLoad();
  // The logo is held through a Ref because it is about to be destroyed: the Ref turns empty, where
  // a raw pointer would dangle. The sound survives, so a plain pointer is enough for it.
  Ref<SceneObject> logo = SceneObject::Find("Logo");

  // LoadScene only asks for the change. The frame that follows carries it out.
  engine->LoadScene("Home");
  Frames(1);
  EXPECT_EQ(engine->sceneName(), "Home");
  EXPECT_FALSE(logo);
  ASSERT_EQ(SceneObject::Find("Sound"), sound);
  SceneObject* menu = SceneObject::Find("Menu");
  ASSERT_NE(menu, nullptr);
  // The kept probe heard about both loads, its own scene's included, while the menu did not exist
  // yet when Splash loaded.
  EXPECT_EQ(sound->GetComponent<ContentProbe>()->scenesLoaded, (std::vector<std::string>{"Splash", "Home"}));
  EXPECT_EQ(menu->GetComponent<ContentProbe>()->scenesLoaded, std::vector<std::string>{"Home"});
}
}  // namespace
