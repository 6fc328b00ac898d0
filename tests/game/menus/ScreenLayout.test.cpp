/*
 * Opens the home screen, the map and their popups one after the other on the same phone, and
 * measures the buttons a finger could really hit. Each table case starts from a wiped store, may
 * seed it, and taps its way to the state to be measured. The fixture then walks the live scene and
 * raycasts at button centres, so a button covered by a popup drops out, and the test checks size,
 * panel face and screen edges of the rest. A named button per case guards against an empty or
 * wrong screen passing.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/game/menus/ScreenFixture.h"
#include "tests/support/PanelFace.h"

namespace {
class ScreenLayoutTest : public ScreenTest {
 protected:
  // A finger needs 44 x 44 CSS pixels.
  static constexpr float kSmallestTouch = 44 * kPixelRatio;
  // Scaled from a canvas 1080 units high to pixels: 12 * 1170 / 1080 = 13.
  static constexpr float kRimMargin = 12.0f * kHeight / 1080;  // canvas units

  // The buttons a touch at their centre reaches, by path.
  static std::vector<std::pair<std::string, Rect>> ReachableButtons() {
    // Walks the scene depth first and keeps path and rectangle of each button that is active,
    // interactable and hit first by a ray at its centre.
    std::vector<std::pair<std::string, Rect>> found;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
      // An inactive object hides its whole subtree, so the walk stops here.
      if (!o.activeInHierarchy()) return;
      auto* button = o.GetComponent<Button>();
      auto* rect = o.GetComponent<RectTransform>();
      if (button && rect && button->IsInteractable()) {
        const Rect r = rect->screenRect();
        const auto hits = UIRaycaster::RaycastAll({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2});
        // The front hit is the topmost one. It may be a label or icon inside the button, hence the
        // test for a child; a hit on anything else means the button is covered.
        if (!hits.empty() && hits.front().object && (hits.front().object == &o || hits.front().object->IsChildOf(&o)))
          found.emplace_back(o.Path(), r);
      }
      for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : Engine::Current().roots()) visit(*root);
    return found;
  }
};

struct LayoutCase {
  const char* what;
  const char* screen;
  Privacy privacy;
  // Runs after boot and before the splash screen loads, so the start already sees these values.
  // Empty means nothing is stored.
  std::function<void()> stored;  // what earlier runs left in the store
  std::vector<std::string> taps;
  const char* mustReach;  // a button that has to be among them
};

TEST_F(ScreenLayoutTest, EveryButtonAPlayerCanReachIsBigEnoughForAFingerOnTheScreenAndOnItsPanel) {
  const auto P = Privacy::Answered;
  const std::string popUps = "Canvas/PopUps/";
  // The rate case stores 5 because the start itself adds one, and the prompt waits for more than
  // five starts. Cases without taps measure what the screen shows by itself.
  const LayoutCase cases[] = {
      {"home", "Home", P, {}, {}, "Canvas/BtnPlay"},
      {"settings", "Home", P, {}, {"BtnSettings"}, "PopUpSettings/AnimationHolder/Body/Switches/BtnMusic"},
      {"help", "Home", P, {}, {"BtnHelp"}, "PopUpHelp/AnimationHolder/Body/Buttons/BtnClose"},
      {"more games", "Home", P, {}, {"BtnMoreGames"}, "PopUpCrossPromotion/AnimationHolder/Body/Buttons/BtnClose"},
      {"exit", "Home", P, {}, {"BtnExit"}, "PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnYes"},
      {"rate", "Home", P, [] { Preferences::SetInt("appStartedNumber", 5); }, {},
       "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG1"},
      {"privacy", "Home", Privacy::Unanswered, {}, {}, "PopUpPrivacyPolicy/AnimationHolder/Body/Buttons/BtnPolicy"},
      {"daily reward", "Home", P, [] { Preferences::SetString("VremeQuit", DateTime{2025, 12, 31, 12, 0, 0}.ToIso()); },
       {}, "Canvas/DailyReward/AnimationHolder/Body/ButtonClose"},
      {"map", "Map", P, {}, {}, "Canvas/TopBar/BtnBack"},
      {"map, back", "Map", P, {}, {"BtnBack"}, "PopUpAreYouSure/AnimationHolder/Body/Buttons/BtnNo"},
      {"map, more games", "Map", P, {}, {"BtnMoreGames"}, "PopUpCrossPromotion/AnimationHolder/Body/Buttons/BtnClose"},
  };
  for (const LayoutCase& c : cases) {
    NewPhone();
    StartGame(c.privacy, c.stored);
    Seconds(1.0);  // the privacy prompt and the daily reward have arrived
    if (std::string(c.screen) == "Map") {
      ASSERT_TRUE(Tap("BtnPlay"));
      Seconds(1.5);
    }
    for (const std::string& tap : c.taps) {
      ASSERT_TRUE(Tap(tap)) << c.what << ": " << tap;
      Seconds(0.4);
    }
    // A name that starts with "Canvas/" is a full path; others are completed, so "PopUpHelp/..."
    // becomes "Canvas/PopUps/PopUpHelp/...".
    const std::string mustReach = std::string(c.mustReach).rfind("Canvas/", 0) == 0 ? c.mustReach : popUps + c.mustReach;
    bool reached = false;
    for (const auto& [path, r] : ReachableButtons()) {
      reached = reached || path == mustReach;
      // At pixel ratio 3 the limit is 132 device pixels in each direction. Carousel cards must
      // meet it too; they are excused from the screen edge check further down and from nothing
      // else.
      EXPECT_GE(r.xMax - r.xMin, kSmallestTouch) << c.what << ": " << path;
      EXPECT_GE(r.yMax - r.yMin, kSmallestTouch) << c.what << ": " << path;
      if (const SceneObject* o = SceneObject::Find(path)) {
        EXPECT_EQ(OffItsPanelFace(*o, kRimMargin), "") << c.what;
      }
      // The carousel lets the rooms beside the one in focus run off the screen.
      if (path.find("/Viewport/Content/") != std::string::npos) continue;
      EXPECT_TRUE(r.xMin >= 0 && r.yMin >= 0 && r.xMax <= kWidth && r.yMax <= kHeight) << c.what << ": " << path;
    }
    // Without this, a popup that failed to open would pass, as the buttons of the screen behind it
    // would be measured instead.
    EXPECT_TRUE(reached) << c.what << ": " << mustReach;
  }
}
}  // namespace
