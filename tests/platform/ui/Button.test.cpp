/*
 * Checks that a click on a Button runs its onClick bindings in order, and that nothing runs while
 * the button or its group is unusable. Each binding names a target object, a registered operation
 * and an argument; ClickTarget's operations append to the shared gCalls list, which the tests
 * compare. SetUp builds a fresh canvas, target and button for each test, and Tap hands the click
 * straight to the button.
 */
#include "platform/ui/Button.h"

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UIScene.h"

namespace {
std::vector<std::string> gCalls;

class ClickTarget : public Behaviour {
 public:
  void btnPlayClick() { gCalls.push_back("play"); }
  void SetRoom(int room) { gCalls.push_back("room " + std::to_string(room)); }
};
// Bindings find methods by these strings, so each must match the name used in onClick.
TIDY_REGISTER_COMPONENT(ClickTarget, t) {
  t.Operation("btnPlayClick", &ClickTarget::btnPlayClick);
  t.Operation("SetRoom", &ClickTarget::SetRoom);
}

class ButtonTest : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    // gCalls outlives a single test, so entries left by an earlier one would break the
    // comparisons.
    gCalls.clear();
    SceneObject* canvas = MakeCanvas();
    group = canvas->AddComponent<CanvasGroup>();
    SceneObject* target = SceneObject::Create("Main Camera");
    target->AddComponent<ClickTarget>();
    button = MakeImage("Play", canvas, {100, 100})->object().AddComponent<Button>();
    // Variant(3) becomes SetRoom's argument and is recorded as "room 3".
    button->onClick = {Binding{target, "btnPlayClick", {}}, Binding{target, "SetRoom", Variant(3)}};
  }
  void Tap() {
    PointerEventData e;
    e.position = {960, 540};
    button->OnPointerClick(e);
  }
  Button* button = nullptr;
  CanvasGroup* group = nullptr;
};

TEST_F(ButtonTest, ATapCallsEveryBindingInOrder) {
  Tap();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"play", "room 3"}));
}

TEST_F(ButtonTest, TapsAreIgnoredWhenTheButtonCannotBeUsed) {
  struct Case {
    const char* what;
    void (*apply)(Button&, CanvasGroup&);
    void (*undo)(Button&, CanvasGroup&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b, CanvasGroup&) { b.setInteractable(false); },
       [](Button& b, CanvasGroup&) { b.setInteractable(true); }},
      {"group not interactable", [](Button&, CanvasGroup& g) { g.setInteractable(false); },
       [](Button&, CanvasGroup& g) { g.setInteractable(true); }},
      {"disabled", [](Button& b, CanvasGroup&) { b.setEnabled(false); },
       [](Button& b, CanvasGroup&) { b.setEnabled(true); }},
      {"inactive", [](Button& b, CanvasGroup&) { b.object().SetActive(false); },
       [](Button& b, CanvasGroup&) { b.object().SetActive(true); }},
  };
  for (const Case& c : cases) {
    c.apply(*button, *group);
    Tap();
    EXPECT_TRUE(gCalls.empty()) << c.what;
    // Undoing and tapping again proves that the applied state alone blocked the click, and leaves
    // the button usable for the next case.
    c.undo(*button, *group);
    Tap();
    EXPECT_EQ(gCalls.size(), 2u) << c.what;
    gCalls.clear();
  }
}

TEST_F(ButtonTest, ABindingWithoutATargetIsLoggedAndTheOthersStillRun) {
  // Placed first, so that giving up at the missing target would lose both later calls.
  button->onClick.insert(button->onClick.begin(), Binding{nullptr, "btnPlayClick", {}});
  Tap();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"play", "room 3"}));
  EXPECT_TRUE(Log::Contains("btnPlayClick"));
}
}  // namespace
