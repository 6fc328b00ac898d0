/*
 * Feeds faulty scenes, templates and paths to the engine and the resource store and compares the
 * error log with the exact lines expected. The fixture supplies a few good and broken templates;
 * most tests then write one bad scene, have the engine load it as "Bad", and read the errors back.
 * Log, probe counter and engine carry over within a test, so tests that try several faults rebuild
 * the fixture or clear the log in between.
 */
#include "platform/content/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class BadContentTest : public ContentTest {
 protected:
  // Some tests below call this by hand after TearDown, so it must build the whole starting state
  // again and log no error while doing so.
  void SetUp() override {
    ContentTest::SetUp();
    // With only these two layers set, 'Water' in the cases below is unknown.
    Layers::SetPhysicsLayers({"Default", "UI"});
    Add("sprites.json", {{"Items/Cup", {{"width", 10}, {"height", 10}}}});
    // The override cases depend on this shape: Box has one child, Lid, which carries a ContentPeer
    // and no ContentProbe. In nlohmann brace lists, a list made only of pairs that start with a
    // string becomes an object and other lists become arrays, hence the extra braces around a
    // single component.
    Add("Popups/Box.json", {{"children", {{{"name", "Lid"}, {"components", {{{"type", "ContentPeer"}}}}}}}});
    // Broken and Typo fail at different moments: a value of the wrong type passes LoadTemplate and
    // is refused on instantiation, while an unknown field already makes LoadTemplate return null.
    Add("Popups/Broken.json", {{"components", {{{"type", "ContentProbe"}, {"count", "many"}}}}});
    Add("Popups/Typo.json", {{"components", {{{"type", "ContentProbe"}, {"cuont", 1}}}}});
    Add("Popups/Loop.json", {{"template", "Popups/Loop"}});
  }
  // A sound object first, so a refusal has something to take back.
  void AddBadScene(const json& node) {
    // Good also serves the "object without the component" case, which needs an object that exists
    // but has no ContentPeer.
    AddScene("Bad", json::array({{{"name", "Good"}, {"components", {{{"type", "ContentProbe"}}}}}, node}));
  }
  // Good must be out of reach of Find at once, but the object count is read only after a frame,
  // because refused objects can stay attached, inactive, until one has run.
  void ExpectNothingLeft() {
    EXPECT_EQ(SceneObject::Find("Good"), nullptr);
    EXPECT_EQ(ContentProbe::awakes, 0) << "no component of a refused scene wakes";
    Frames(1);
    EXPECT_EQ(engine->objectCount(), 0u);
  }
};

// One faulty object and the error line it must cause; the first member only labels a failing case
// in the test output.
struct BadCase {
  const char* what;
  json node;
  std::string line;
};

// Builds an object X whose ContentProbe has one field set. The value is passed on as raw JSON, so
// a case can give a field a value of the wrong type.
json Probe(const std::string& field, const json& value) {
  return {{"name", "X"}, {"components", {{{"type", "ContentProbe"}, {field, value}}}}};
}

TEST_F(BadContentTest, EachFaultIsRefusedWithOneLineNamingFileObjectAndField) {
  // A path in a line runs from the root object down: the wrong-type case puts one X inside another
  // and so reports X/X. An instance without a name goes by the last part of its template path, as
  // Box does for Popups/Box. Faults in an override name the scene file, while faults in the
  // template's own text name the template file.
  const std::vector<BadCase> cases = {
      {"unknown type", {{"name", "X"}, {"components", {{{"type", "Imag"}}}}},
       "Scenes/Bad.json: X: components: unknown component type 'Imag'"},
      {"unknown field", Probe("colour", 1), "Scenes/Bad.json: X: ContentProbe.colour: unknown field"},
      {"wrong value type", {{"name", "X"}, {"children", {Probe("count", "three")}}},
       "Scenes/Bad.json: X/X: ContentProbe.count: expected a whole number"},
      {"enabled not a bool", Probe("enabled", "no"), "Scenes/Bad.json: X: ContentProbe.enabled: expected true or false"},
      {"unresolved reference", Probe("target", "Nowhere/Else"),
       "Scenes/Bad.json: X: ContentProbe.target: no object at path 'Nowhere/Else'"},
      {"object without the component", Probe("peer", "Good"),
       "Scenes/Bad.json: X: ContentProbe.peer: object 'Good' has no ContentPeer"},
      {"binding to nothing", Probe("onClick", {{{"target", "Gone"}, {"operation", "Poke"}}}),
       "Scenes/Bad.json: X: ContentProbe.onClick: element 0: no object at path 'Gone'"},
      {"unknown sprite", Probe("picture", "Items/Mug"), "Scenes/Bad.json: X: ContentProbe.picture: no sprite 'Items/Mug'"},
      {"unknown layer", {{"name", "X"}, {"layer", "Water"}}, "Scenes/Bad.json: X: layer: unknown layer 'Water'"},
      {"bad position", {{"name", "X"}, {"position", {1}}}, "Scenes/Bad.json: X: position: expected [x, y] or [x, y, z]"},
      {"unknown property", {{"name", "X"}, {"colour", "red"}}, "Scenes/Bad.json: X: colour: unknown property"},
      {"no name", {{"active", true}}, "Scenes/Bad.json: name: an object needs a name"},
      {"missing template", {{"template", "Popups/Nope"}, {"name", "P"}},
       "Scenes/Bad.json: P: template: no template 'Popups/Nope'"},
      {"override of a missing child", {{"template", "Popups/Box"}, {"overrides", {{"Lod", {{"active", false}}}}}},
       "Scenes/Bad.json: Box: overrides: no object 'Lod' in template 'Popups/Box'"},
      {"override of a missing component",
       {{"template", "Popups/Box"}, {"overrides", {{"Lid", {{"components", {{"ContentProbe", {{"count", 1}}}}}}}}}},
       "Scenes/Bad.json: Box/Lid: ContentProbe: no such component to override"},
      {"override with a wrong value",
       {{"template", "Popups/Box"}, {"overrides", {{"Lid", {{"components", {{"ContentPeer", {{"value", true}}}}}}}}}},
       "Scenes/Bad.json: Box/Lid: ContentPeer.value: expected a whole number"},
      {"template's own wrong value", {{"template", "Popups/Broken"}},
       "Popups/Broken.json: Broken: ContentProbe.count: expected a whole number"},
      {"template's own unknown field", {{"template", "Popups/Typo"}},
       "Popups/Typo.json: Typo: ContentProbe.cuont: unknown field"},
      {"template instancing itself", {{"template", "Popups/Loop"}},
       "Popups/Loop.json: Loop: template: template 'Popups/Loop' instances itself"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // googletest runs TearDown and SetUp once per test, not per case, so the loop does it by hand.
    // Ending on SetUp keeps the pair matched with the framework's final TearDown.
    TearDown();
    SetUp();
    AddBadScene(c.node);
    EXPECT_FALSE(engine->LoadSceneNow("Bad"));
    // The whole list is compared, so a fault reported twice fails as well as one not reported.
    EXPECT_EQ(Errors(), (std::vector<std::string>{c.line, "Scene 'Bad' could not be loaded"}));
    ExpectNothingLeft();
  }
}

TEST_F(BadContentTest, FileFaultsNameTheFile) {
  files.Add("Scenes/Bad.json", "{ \"objects\": [\n  { \"name\": } ] }");
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_TRUE(Errors()[0].starts_with("Scenes/Bad.json: invalid JSON at line 2")) << Errors()[0];

  // A number too large for a double is placed too.
  Log::Clear();
  // A double ends near 1.8e308, so 1e400 overflows. The number starts in column 31 of the second
  // line, and column 35 is its last character.
  files.Add("Scenes/Bad.json", "{ \"objects\": [\n  { \"name\": \"X\", \"position\": [1e400, 0] } ] }");
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_EQ(Errors()[0], "Scenes/Bad.json: invalid JSON at line 2, column 35: number overflow parsing '1e400'");

  Log::Clear();
  EXPECT_FALSE(engine->LoadSceneNow("Nope"));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Scenes/Nope.json: no such file", "Scene 'Nope' could not be loaded"}));
}

TEST_F(BadContentTest, EveryFaultOfAFileIsListed) {
  // Two independent faults in one object: checking must go on past the layer to reach the
  // component, and the closing line for the scene still comes only once.
  AddBadScene({{"name", "X"}, {"layer", "Water"}, {"components", {{{"type", "ContentProbe"}, {"colour", 1}}}}});
  EXPECT_FALSE(engine->LoadSceneNow("Bad"));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Scenes/Bad.json: X: layer: unknown layer 'Water'",
                                                "Scenes/Bad.json: X: ContentProbe.colour: unknown field",
                                                "Scene 'Bad' could not be loaded"}));
}

TEST_F(BadContentTest, ARefusedInstantiationLeavesNothingAwake) {
  std::shared_ptr<const Template> broken = store->LoadTemplate("Popups/Broken");
  ASSERT_NE(broken, nullptr) << "its fault shows only once the objects exist";
  SceneObject* parent = SceneObject::Create("Parent");
  EXPECT_EQ(broken->Instantiate(parent), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"Popups/Broken.json: Broken: ContentProbe.count: expected a whole number"});
  EXPECT_EQ(ContentProbe::awakes, 0);
  // The refused object is still a child of the parent here, switched off; the frame that follows
  // removes it.
  EXPECT_EQ(parent->FindChild("Broken")->activeSelf(), false);
  Frames(1);
  EXPECT_EQ(parent->childCount(), 0);

  Log::Clear();
  EXPECT_EQ(store->LoadTemplate("Popups/Typo"), nullptr);
  // Asked for directly, a missing template is logged without a file or object in front, unlike the
  // same fault met inside a scene.
  EXPECT_EQ(store->LoadTemplate("Popups/Nope"), nullptr);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Popups/Typo.json: Typo: ContentProbe.cuont: unknown field",
                                                "No template 'Popups/Nope'"}));
}

TEST_F(BadContentTest, UnsafeResourcePathsAreRefused) {
  // Files the refused paths would reach if they were followed.
  files.Add("../secret.json", "{}");
  files.Add("/etc/secret.json", "{}");
  // The fourth path starts inside the content folder and still leaves it: Items/.. is back at the
  // root and the second .. goes above it.
  for (const std::string path : {"../secret", "/etc/secret", "Items\\Cup", "Items/../../secret", ""}) {
    SCOPED_TRACE(path);
    TearDown();
    SetUp();
    const std::string refusal = "Refused unsafe resource path '" + path + "'";
    EXPECT_EQ(store->LoadTemplate(path), nullptr);
    EXPECT_EQ(store->LoadSprite(path), nullptr);
    EXPECT_EQ(store->LoadJson(path), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{refusal, refusal, refusal}));

    if (path.empty()) continue;
    // The same path is now written in a scene, once as a template and once as a sprite field, and
    // the line must also say where it stands.
    for (const auto& [node, line] : {std::pair{json{{"template", path}, {"name", "T"}}, "T: template"},
                                     std::pair{Probe("picture", path), "X: ContentProbe.picture"}}) {
      // The direct calls above, or the previous node, left errors that front() would otherwise
      // return.
      Log::Clear();
      AddBadScene(node);
      EXPECT_FALSE(engine->LoadSceneNow("Bad"));
      EXPECT_EQ(Errors().front(), "Scenes/Bad.json: " + std::string(line) + ": unsafe resource path '" + path + "'");
    }
  }
  Log::Clear();
  // This path would lead back into Scenes, yet it is refused: the name itself is judged, not the
  // place it resolves to.
  EXPECT_FALSE(engine->LoadSceneNow("../Scenes/Home"));
  EXPECT_EQ(Errors().front(), "Scenes/../Scenes/Home.json: unsafe scene name");
}
}  // namespace
