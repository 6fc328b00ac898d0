/*
 * Checks how a template becomes live objects: which values an instance may override, where its
 * references are looked up, and when its components wake. SetUp writes one popup template whose
 * probe points at its own Body/Title. The tests place it in scenes, nest it in another template,
 * derive a variant from it or instantiate it by hand, then compare the built objects with the
 * JSON. Scenes go through the engine, while direct instances come from the store's shared
 * template, so a change leaking from an instance into the template would show.
 */
#include "platform/content/Template.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class TemplateTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Its references are written from its own root.
    Add("Popups/PopUpTest.json",
        {{"components", {{{"type", "ContentProbe"}, {"label", "popup"}, {"target", "Body/Title"}, {"peer", "Body/Title"}}}},
         {"position", {0, 1}},
         {"children",
          {{{"name", "Body"}, {"children", {{{"name", "Title"}, {"components", {{{"type", "ContentPeer"}, {"value", 1}}}}}}}}}}});
  }
  static ContentProbe* ProbeAt(const std::string& path) {
    SceneObject* o = SceneObject::Find(path);
    return o ? o->GetComponent<ContentProbe>() : nullptr;
  }
  // Gives null when either the object or its peer component is missing. The path starts below
  // root, which must not be null, so two instances of one template can be asked separately.
  static ContentPeer* PeerAt(SceneObject* root, const std::string& path) {
    SceneObject* o = root->FindChild(path);
    return o ? o->GetComponent<ContentPeer>() : nullptr;
  }
};

TEST_F(TemplateTest, InstancesTakeOverridesAndResolveTheirOwnReferencesWithin) {
  // Two instances of one template stand side by side, so a reference that found the wrong copy
  // would show. PopUpPause overrides its root and a descendant; PopUpHelp redirects one reference
  // and adds a child.
  AddScene("Home",
           json::array({{{"name", "Canvas"},
                         {"children",
                          {{{"template", "Popups/PopUpTest"},
                            {"name", "PopUpPause"},
                            {"position", {1, 2}},
                            {"components", {{"ContentProbe", {{"label", "pause"}}}}},
                            {"overrides",
                             {{"Body/Title", {{"active", false}, {"components", {{"ContentPeer", {{"value", 5}}}}}}}}}},
                           {{"template", "Popups/PopUpTest"},
                            {"name", "PopUpHelp"},
                            // Written in the scene, so it resolves against the scene.
                            {"components", {{"ContentProbe", {{"target", "Canvas/Marker"}}}}},
                            {"children", {{{"name", "Extra"}}}}},
                           {{"name", "Marker"}}}}}}));
  ASSERT_TRUE(engine->LoadSceneNow("Home")) << ::testing::PrintToString(Errors());

  SceneObject* pause = SceneObject::Find("Canvas/PopUpPause");
  SceneObject* help = SceneObject::Find("Canvas/PopUpHelp");
  ASSERT_TRUE(pause && help);
  ContentProbe* pauseProbe = pause->GetComponent<ContentProbe>();
  ContentProbe* helpProbe = help->GetComponent<ContentProbe>();
  // A position of two numbers leaves z at 0.
  EXPECT_EQ(pause->localPosition(), Vec3(1, 2, 0));
  // PopUpHelp gives no position, so the template's {0, 1} stands.
  EXPECT_EQ(help->localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(pauseProbe->label, "pause");
  EXPECT_EQ(helpProbe->label, "popup");
  // The template wrote "Body/Title", which is found below this instance's root and not from the
  // top of the scene.
  EXPECT_EQ(pauseProbe->target.get(), pause->FindChild("Body/Title"));
  EXPECT_FALSE(pause->FindChild("Body/Title")->activeSelf());
  EXPECT_EQ(PeerAt(pause, "Body/Title")->value, 5);
  EXPECT_EQ(helpProbe->target.get(), SceneObject::Find("Canvas/Marker"));
  // Overriding target leaves peer alone: it still comes from the template and resolves inside this
  // instance, although target next to it now points out into the scene.
  EXPECT_EQ(helpProbe->peer.get(), PeerAt(help, "Body/Title"));
  EXPECT_EQ(PeerAt(help, "Body/Title")->value, 1);
  EXPECT_NE(help->FindChild("Extra"), nullptr);

  // The overrides changed the instances, not the template.
  SceneObject* fresh = store->LoadTemplate("Popups/PopUpTest")->Instantiate();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "PopUpTest") << "a template's root is named after its file";
  EXPECT_EQ(fresh->GetComponent<ContentProbe>()->label, "popup");
  EXPECT_TRUE(fresh->FindChild("Body/Title")->activeSelf());
}

TEST_F(TemplateTest, NestedTemplatesKeepTheirReferencesAndTakeOverridesFromEveryLevel) {
  Add("Prefabs/Layout.json",
      {{"children",
        {{{"name", "Group"},
          {"children",
           {{{"template", "Popups/PopUpTest"}, {"overrides", {{"Body", {{"scale", {3, 3}}}}}}}}}}}}});
  // The path runs from Layout's root through the nested instance, so the scene changes an object
  // two templates down. Neither instance gives a name, so they are called Layout and PopUpTest
  // after their templates.
  AddScene("Room", json::array({{{"template", "Prefabs/Layout"},
                                 {"overrides",
                                  {{"Group/PopUpTest/Body/Title", {{"components", {{"ContentPeer", {{"value", 9}}}}}}}}}}}));
  ASSERT_TRUE(engine->LoadSceneNow("Room")) << ::testing::PrintToString(Errors());

  SceneObject* popup = SceneObject::Find("Layout/Group/PopUpTest");
  ASSERT_NE(popup, nullptr);
  // Set by Layout, the middle level. A scale of two numbers leaves z at 1, where a position leaves
  // it at 0.
  EXPECT_EQ(popup->FindChild("Body")->localScale(), Vec3(3, 3, 1));
  // Set by the scene, in place of the template's 1. Both levels' overrides hold on the same popup.
  EXPECT_EQ(PeerAt(popup, "Body/Title")->value, 9);
  EXPECT_EQ(popup->GetComponent<ContentProbe>()->peer.get(), PeerAt(popup, "Body/Title"));

  // A template whose root instances another: a variant, named after its own file.
  Add("Popups/PopUpRed.json", {{"template", "Popups/PopUpTest"}, {"components", {{"ContentProbe", {{"label", "red"}}}}}});
  SceneObject* red = store->LoadTemplate("Popups/PopUpRed")->Instantiate();
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name(), "PopUpRed");
  EXPECT_EQ(red->GetComponent<ContentProbe>()->label, "red");
  // The variant writes no target of its own; the inherited one must resolve inside the variant's
  // own tree.
  EXPECT_EQ(red->GetComponent<ContentProbe>()->target.get(), red->FindChild("Body/Title"));
}

TEST_F(TemplateTest, OverridesAddChildrenUnderATargetAndUnderItsDescendants) {
  // Body's new child moves Title in memory: Title's own additions must still land on Title.
  AddScene("Home", json::array({{{"template", "Popups/PopUpTest"},
                                 {"overrides",
                                  {{"Body", {{"children", {{{"name", "Footer"}}}}}},
                                   {"Body/Title",
                                    {{"components", {{"ContentPeer", {{"value", 7}}}}},
                                     {"children", {{{"name", "Badge"}}}}}}}}}}));
  ASSERT_TRUE(engine->LoadSceneNow("Home")) << ::testing::PrintToString(Errors());

  SceneObject* popup = SceneObject::Find("PopUpTest");
  ASSERT_NE(popup, nullptr);
  SceneObject* body = popup->FindChild("Body");
  ASSERT_NE(body, nullptr);
  // An added child goes after those the template already had.
  ASSERT_EQ(body->childCount(), 2);
  EXPECT_EQ(body->children()[0]->name(), "Title");
  EXPECT_EQ(body->children()[1]->name(), "Footer");
  EXPECT_NE(popup->FindChild("Body/Title/Badge"), nullptr);
  EXPECT_EQ(PeerAt(popup, "Body/Title")->value, 7);
}

TEST_F(TemplateTest, InstantiateBuildsUnderTheParentAndWakesWithinTheCall) {
  std::shared_ptr<const Template> popup = store->LoadTemplate("Popups/PopUpTest");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(store->LoadTemplate("Popups/PopUpTest"), popup) << "read once, then kept";

  SceneObject* holder = SceneObject::Create("Tool01Mask");
  holder->setLocalPosition({5, 0, 0});
  SceneObject* made = popup->Instantiate(holder);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), holder);
  EXPECT_EQ(made->localPosition(), Vec3(0, 1, 0));
  // The position {0, 1} is local to the parent: holder at (5, 0, 0) plus (0, 1, 0) gives (5, 1,
  // 0).
  EXPECT_EQ(made->position(), Vec3(5, 1, 0));
  EXPECT_TRUE(made->activeInHierarchy());

  auto* probe = made->GetComponent<ContentProbe>();
  // Exactly one: loading the template woke nothing, and the instance woke before Instantiate
  // returned, with no frame run in between.
  EXPECT_EQ(ContentProbe::awakes, 1);
  // Values must be in place before a component wakes, so that it can use them at once.
  EXPECT_EQ(probe->labelAtAwake, "popup");
  // References too are resolved by then, even one to an object deeper in the tree that is still
  // being built.
  EXPECT_EQ(probe->peerAtAwake, PeerAt(made, "Body/Title"));
}
}  // namespace
