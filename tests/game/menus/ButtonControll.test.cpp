/*
 * Feeds pointer events to a button and checks how its feedback component answers: through the
 * bPointerIn parameter, the Highlighted trigger and, if allowed, by switching the button's
 * interactable off to cancel a press. Each pointer helper queues one event and runs one frame, so
 * the result can be read straight after the call. The last test swaps the bare controller for the
 * real press animation and checks the scale instead of the parameters.
 */
#include "game/menus/ButtonControll.h"

#include <string>
#include <vector>

#include "platform/anim/AnimationController.h"
#include "platform/anim/AnimationControllerAsset.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameHarness.h"

namespace {
// Lives outside the fixture because clicks arrive through a component; MakeButton sets it back to
// zero.
int gClicks = 0;

class ClickCounter : public Behaviour {
 public:
  void Clicked() { ++gClicks; }
};
// The button's binding finds the method by the name "Clicked", so this name and the one in
// MakeButton must match.
TIDY_REGISTER_COMPONENT(ClickCounter, t) { t.Operation("Clicked", &ClickCounter::Clicked); }

// A 200 x 100 button at the centre of a 1920 x 1080 screen. Its controller
// has no document, so the parameters the feedback sets stay readable.
class ButtonControllTest : public GameHarness {
 protected:
  static constexpr Vec2 kOn{960, 540};
  // The button spans x from 860 to 1060, so 1260 is well outside it.
  static constexpr Vec2 kOff{960 + 300, 540};

  void SetUp() override {
    HeadlessOptions options;
    options.contentDir = "";
    Boot(options);
    MakeButton();
  }
  // Kept apart from SetUp so that a test which boots again can build a new button and renew the
  // three pointers.
  void MakeButton() {
    gClicks = 0;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<ClickCounter>();
    SceneObject* o = SceneObject::Create("ButtonPlay", canvas);
    o->AddComponent<RectTransform>()->setSizeDelta({200, 100});
    o->AddComponent<Image>();
    button = o->AddComponent<Button>();
    button->onClick = {Binding{canvas, "Clicked", {}}};
    anim = o->AddComponent<AnimationController>();
    feedback = o->AddComponent<ButtonControll>();
    Frames(1);
  }
  void Press(Vec2 at) {
    Input::PushPointerDown(at);
    Frames(1);
  }
  void MoveTo(Vec2 at) {
    Input::PushPointerMove(at);
    Frames(1);
  }
  void Release(Vec2 at) {
    Input::PushPointerUp(at);
    Frames(1);
  }
  bool pointerIn() const { return anim->GetBool("bPointerIn"); }

  Button* button = nullptr;
  AnimationController* anim = nullptr;
  ButtonControll* feedback = nullptr;
};

TEST_F(ButtonControllTest, SlidingOffCancelsThePressAndTheNextPressClicksNormally) {
  Press(kOn);
  EXPECT_TRUE(pointerIn());
  MoveTo(kOff);
  EXPECT_FALSE(pointerIn());
  EXPECT_TRUE(anim->IsTriggerSet("Highlighted"));
  EXPECT_FALSE(button->interactable());
  // Coming back with the finger still down does not revive the press: the button stays disabled,
  // so the release gives no click. Only the next press enables it again.
  MoveTo(kOn);
  Release(kOn);
  EXPECT_EQ(gClicks, 0);
  EXPECT_FALSE(pointerIn());

  Press(kOn);
  EXPECT_TRUE(button->interactable());
  EXPECT_TRUE(pointerIn());
  Release(kOn);
  EXPECT_EQ(gClicks, 1);
  EXPECT_FALSE(pointerIn());
}

TEST_F(ButtonControllTest, WithoutChangingInteractableAPressOnADisabledButtonIsIgnored) {
  // With this off the component leaves interactable alone, so a button disabled by other code is
  // not enabled by a press.
  feedback->changeInteractable = false;
  button->setInteractable(false);
  Press(kOn);
  EXPECT_FALSE(pointerIn());
  Release(kOn);
  EXPECT_EQ(gClicks, 0);
  EXPECT_FALSE(button->interactable());

  // An enabled one slides off without being disabled or highlighted.
  button->setInteractable(true);
  Press(kOn);
  EXPECT_TRUE(pointerIn());
  MoveTo(kOff);
  EXPECT_FALSE(pointerIn());
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(anim->IsTriggerSet("Highlighted"));
  Release(kOff);
  // One click in total shows that the release outside added none.
  Tap(kOn);
  EXPECT_EQ(gClicks, 1);
}

TEST_F(ButtonControllTest, TheContentsPressAnimationShrinksWhilePressedAndSpringsBackOnSlideOff) {
  // Boots a second time with the harness's own options, because the animation is loaded from the
  // content, and rebuilds the button in the new program.
  Boot();
  MakeButton();
  std::vector<std::string> problems;
  anim->setController(AnimationControllerAsset::Parse(*ResourceStore::Current().LoadJson("Animations/ButtonPress"),
                                                      problems, "Animations/ButtonPress"));
  ASSERT_TRUE(problems.empty()) << problems.front();
  SceneObject& o = button->object();
  Press(kOn);
  // Ten frames are enough to reach the pressed scale of 0.92, and twenty after the slide-off to
  // return to exactly 1.
  Frames(10);
  EXPECT_NEAR(o.localScale().x, 0.92f, 1e-4);
  MoveTo(kOff);
  EXPECT_TRUE(anim->IsInState("Highlighted"));
  Frames(20);
  EXPECT_EQ(o.localScale().x, 1);
  Release(kOff);
  Tap(kOn);
  EXPECT_EQ(gClicks, 1);
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}
}  // namespace
