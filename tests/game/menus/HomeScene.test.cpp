#include "game/menus/HomeScene.h"

#include <filesystem>

#include "game/audio/SoundManager.h"
#include "game/menus/MenuManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/ScreenFixture.h"

namespace {
using Strings = std::vector<std::string>;

class HomeSceneTest : public ScreenTest {};

TEST_F(HomeSceneTest, PlayClicksAndLoadsTheMapAThirdOfASecondLater) {
  StartGame();
  const int before = clicks();
  ASSERT_TRUE(Tap("BtnPlay"));
  EXPECT_EQ(clicks(), before + 1);
  Seconds(0.25);
  EXPECT_EQ(scene(), "Home");
  Seconds(0.1);
  EXPECT_EQ(scene(), "Map");
}

TEST_F(HomeSceneTest, TheSoundButtonOfTheHomeScreenAndTheMapSwitchesSoundWithASilentClickWhenTurningItOff) {
  for (auto [screen, button] : {std::pair{"Home", "Canvas/Buttons/BtnSound"}, {"Map", "Canvas/TopBar/BtnSound"}}) {
    NewPhone();
    StartGame();
    if (std::string(screen) == "Map") {
      ASSERT_TRUE(Tap("BtnPlay"));
      Seconds(0.5);
    }
    ASSERT_EQ(scene(), screen);
    auto icon = [&, b = std::string(button)] { return Get<Image>(b + "/Icon")->sprite()->path; };
    EXPECT_EQ(icon(), "Room/SoundOn") << screen;

    int before = clicks();
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(SoundManager::soundOn, 0) << screen;
    EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 0) << screen;
    EXPECT_EQ(icon(), "Room/SoundOff") << screen;
    EXPECT_EQ(clicks(), before) << screen;

    before = clicks();
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(SoundManager::soundOn, 1) << screen;
    EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 1) << screen;
    EXPECT_EQ(icon(), "Room/SoundOn") << screen;
    EXPECT_EQ(clicks(), before + 1) << screen;
  }
}

TEST_F(HomeSceneTest, TheSoundIconShowsTheStoredSwitchWhenTheScreenStarts) {
  StartGame(Privacy::Answered, [] { Preferences::SetInt("SoundOn", 0); });
  EXPECT_EQ(Get<Image>("Canvas/Buttons/BtnSound/Icon")->sprite()->path, "Room/SoundOff");
}

TEST_F(HomeSceneTest, HelpAndMoreGamesOpenWithAClickAndCloseFromTheirButtons) {
  struct Case {
    const char* button;
    const char* popUp;
    bool help;
  };
  for (const Case& c : {Case{"BtnHelp", "PopUpHelp", true}, Case{"BtnMoreGames", "PopUpCrossPromotion", false}}) {
    NewPhone();
    StartGame();
    const int before = clicks();
    ASSERT_TRUE(Tap(c.button));
    EXPECT_EQ(clicks(), before + 1) << c.popUp;
    EXPECT_TRUE(IsOpen(c.popUp));
    EXPECT_EQ(HomeScene::instance->_isHelp, c.help) << c.popUp;
    EXPECT_EQ(Stack(), (Strings{"HomeBackClick", std::string("ClosePopUpMenuEsc*") + c.popUp}));
    Seconds(0.4);

    ASSERT_TRUE(Tap(std::string(c.popUp) + "/AnimationHolder/Body/Buttons/BtnClose"));
    EXPECT_EQ(clicks(), before + 2) << c.popUp;
    EXPECT_FALSE(HomeScene::instance->_isHelp) << c.popUp;
    EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
    Seconds(0.4);
    EXPECT_FALSE(IsOpen(c.popUp));
  }
}

TEST_F(HomeSceneTest, TheExitConfirmationQuitsAfterAskingForAnAdvertOrGoesBackToTheHomeScreen) {
  for (bool yes : {true, false}) {
    NewPhone();
    StartGame();
    ASSERT_TRUE(Tap("BtnExit"));
    Seconds(0.4);
    ASSERT_TRUE(IsOpen("PopUpAreYouSure"));
    Log::Clear();
    ASSERT_TRUE(Tap(std::string("PopUpAreYouSure/AnimationHolder/Body/Buttons/") + (yes ? "BtnYes" : "BtnNo")));
    Seconds(0.4);
    EXPECT_FALSE(IsOpen("PopUpAreYouSure"));
    EXPECT_EQ(runtime->device().quitRequested(), yes);
    EXPECT_EQ(LogHas("exit game: "), yes);
    EXPECT_EQ(LogHas("isInterstitialShow::: "), yes);
    EXPECT_EQ(LogHas("NoButtonExitGamePopUpMenu : "), !yes);
    if (!yes) EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
  }
}

TEST_F(HomeSceneTest, TheDailyRewardArrivesOnTheHomeScreenTheDayAfterTheLastVisit) {
  today = {2026, 3, 15, 9, 0, 0};
  StartGame(Privacy::Answered, [] {
    Preferences::SetString("VremeQuit", DateTime{2026, 3, 14, 20, 0, 0}.ToIso());
    Preferences::SetInt("LevelReward", 2);
  });
  Seconds(0.2);  // the panel's arrival is over
  EXPECT_EQ(Get<AnimationController>("Canvas/DailyReward")->currentStateName(), "DailyRewardShown");
  EXPECT_TRUE(Get<AnimationController>("Canvas/DailyReward/AnimationHolder/Body/Days/Day3")->IsInState("DailyRewardDay"));
  ASSERT_TRUE(Tap("DailyReward/AnimationHolder/Body/ButtonCollect"));
  Seconds(1.5);  // ten steps of the count, a pause and the departure
  EXPECT_EQ(Get<Text>("Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->text(), "300");
  EXPECT_EQ(Get<AnimationController>("Canvas/DailyReward")->currentStateName(), "DailyRewardHidden");
}
// Here the store path is a folder; a damaged store that could not be kept
// aside or a read-only one are left alone the same way.
TEST_F(HomeSceneTest, AStoreThatCannotBeSavedIsToldOnTheHomeScreenOncePerRun) {
  std::filesystem::create_directory(storeFile);
  StartGame();
  ASSERT_TRUE(IsOpen("PopUpMessage"));
  EXPECT_EQ(Get<Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")->text(),
            "Progress cannot be saved on this device right now");
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonClose"));
  Seconds(1);
  EXPECT_FALSE(IsOpen("PopUpMessage"));
  EXPECT_EQ(MenuManager::activeMenu, "");
  Load("Home");
  Seconds(1);
  EXPECT_FALSE(IsOpen("PopUpMessage")) << "once per run";
  runtime.reset();
  std::filesystem::remove_all(storeFile);

  StartGame();
  EXPECT_FALSE(IsOpen("PopUpMessage")) << "a store that saves says nothing";
}
}  // namespace
