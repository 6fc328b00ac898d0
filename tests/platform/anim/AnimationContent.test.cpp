/*
 * Checks how a scene's AnimationController field is resolved to a controller document while the
 * scene loads. The tests add documents and a one-object scene to the fixture's content, load the
 * scene, then look at the component or the logged errors. A controller that cannot be loaded fails
 * the whole scene.
 */
#include "platform/anim/AnimationController.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/content/ContentFixture.h"

namespace {
using nlohmann::json;

class AnimationContentTest : public ContentTest {
 protected:
  void AddPopupScene(const json& controller) {
    // The controller value goes into the component's JSON as given. Adding "Home" again replaces
    // the previous scene, which the loop over faulty controllers relies on.
    AddScene("Home", json::array({{{"name", "PopUpHelp"},
                                   {"components", {{{"type", "AnimationController"}, {"controller", controller}}}}}}));
  }
};

TEST_F(AnimationContentTest, ControllerFieldNamesADocumentOfTheContent) {
  Add("Animations/Popup.json", {{"default", "Closed"},
                                {"states", {{"Closed", json::object()}, {"Open", {{"length", 0.35}}}}},
                                {"transitions", {{{"from", "Closed"}, {"to", "Open"}, {"trigger", "tOpen"}}}}});
  AddPopupScene("Animations/Popup");
  ASSERT_TRUE(engine->LoadSceneNow("Home"));
  auto* anim = SceneObject::Find("PopUpHelp")->GetComponent<AnimationController>();
  ASSERT_NE(anim->controller(), nullptr);
  // The asset's name is the path as the scene writes it, without the .json ending of the file.
  EXPECT_EQ(anim->controller()->name(), "Animations/Popup");
  EXPECT_EQ(anim->currentStateName(), "Closed");
}

TEST_F(AnimationContentTest, AMissingOrMalformedControllerIsOneLineNamingTheField) {
  Add("Animations/Bad.json", {{"states", {{"Open", {{"length", -1}}}}}});
  const struct {
    const char* path;
    std::string line;
  } cases[] = {
      {"Animations/Nope", "Scenes/Home.json: PopUpHelp: AnimationController.controller: "
                          "Animations/Nope.json: no such file"},
      {"Animations/Bad", "Scenes/Home.json: PopUpHelp: AnimationController.controller: "
                         "Animations/Bad.json: state 'Open': \"length\" must be a number of seconds, 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Clearing the log leaves just this case's errors for the exact comparison below.
    Log::Clear();
    AddPopupScene(c.path);
    EXPECT_FALSE(engine->LoadSceneNow("Home"));
    // The first line traces the fault from scene through object and field to the document; the
    // second reports the failed load. No further errors may follow from the same fault.
    EXPECT_EQ(Errors(), (std::vector<std::string>{c.line, "Scene 'Home' could not be loaded"}));
  }
}
}  // namespace
