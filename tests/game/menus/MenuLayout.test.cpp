#include <string>
#include <utility>
#include <vector>

#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameHarness.h"

namespace {
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

class MenuLayoutTest : public GameHarness {
 protected:
  void TearDown() override {
    Screen::SetSafeInsets({});
    GameHarness::TearDown();
  }
  Rect ScreenRectOf(const std::string& path) {
    SceneObject* o = Any(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
};

// The corner buttons of the home screen and the map share the top edge with
// the title; on a 4:3 tablet the canvas is at its narrowest, and on a phone
// with a notch the safe area pushes the buttons inwards.
TEST_F(MenuLayoutTest, CornerButtonsKeepClearOfTheTitles) {
  struct Size {
    int width, height;
    ScreenInsets insets;
  };
  const Size sizes[] = {{1024, 768, {}}, {2048, 1536, {0, 0, 0, 40}}, {2532, 1170, {141, 141, 0, 63}}, {1688, 780, {}}};
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> screens = {
      {"Home",
       {{"Canvas/SafeArea/BtnExit", "Canvas/Logo/Broom"}, {"Canvas/SafeArea/BtnExit", "Canvas/Logo/Title"}}},
      {"Map",
       {{"Canvas/TopBar/BtnSound", "Canvas/Title"}, {"Canvas/TopBar/BtnBack", "Canvas/Title"},
        {"Canvas/TopBar/BtnMoreGames", "Canvas/Title"}}},
  };
  for (const Size& size : sizes) {
    for (const auto& [scene, pairs] : screens) {
      HeadlessOptions options = DefaultOptions();
      options.width = size.width;
      options.height = size.height;
      Screen::SetSafeInsets(size.insets);
      Boot(options);
      CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
      ASSERT_TRUE(Load(scene));
      Frames(2);
      for (const auto& [a, b] : pairs)
        EXPECT_FALSE(Overlap(ScreenRectOf(a), ScreenRectOf(b)))
            << scene << " at " << size.width << "x" << size.height << ": " << a << " and " << b;
    }
  }
}
}  // namespace
