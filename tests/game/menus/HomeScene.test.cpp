/*
 * Plays the home screen, and the map and room reached from it, as a user would, tapping buttons by
 * their path and letting time run. Results are read from the screen, the stored preferences, the
 * mixer and the log. Waits after a tap matter, since popups open and close by animation and scene
 * changes are delayed, while flags, clicks and the back-key stack change at once. Restarting keeps
 * the stored settings, whereas a new phone begins without them, which separates what must last
 * from what must not.
 */
#include "game/menus/HomeScene.h"

#include <filesystem>

#include "game/audio/SoundManager.h"
#include "game/menus/MenuManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/ScreenFixture.h"

namespace {
using Strings = std::vector<std::string>;

class HomeSceneTest : public ScreenTest {};

// The two waits bracket the delay: still on the home screen after 0.25 seconds, on the map after
// 0.35.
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

// The click follows the switch's new state: turning sound off adds none, turning it on adds one.
// The icon and the stored value must change with each tap.
TEST_F(HomeSceneTest, TheMapsSoundButtonSwitchesSoundWithASilentClickWhenTurningItOff) {
  const std::string button = "Canvas/TopBar/BtnSound";
  StartGame();
  ASSERT_TRUE(Tap("BtnPlay"));
  Seconds(0.5);
  ASSERT_EQ(scene(), "Map");
  // Looks the icon up again on each call, so it reads the sprite shown at that moment.
  auto icon = [&] { return Get<Image>(button + "/Icon")->sprite()->path; };
  EXPECT_EQ(icon(), "Room/SoundOn");

  int before = clicks();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 0);
  EXPECT_EQ(icon(), "Room/SoundOff");
  EXPECT_EQ(clicks(), before);

  before = clicks();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 1);
  EXPECT_EQ(icon(), "Room/SoundOn");
  EXPECT_EQ(clicks(), before + 1);
}

// The home screen's sound and music switches are on its settings panel.
class HomeSettingsTest : public HomeSceneTest {
 protected:
  static constexpr const char* kSwitches = "PopUpSettings/AnimationHolder/Body/Switches/";
  void OpenSettings() {
    ASSERT_TRUE(Tap("BtnSettings"));
    Seconds(0.5);
    ASSERT_TRUE(IsOpen("PopUpSettings"));
  }
  // The mark is the sign for "off": its image is enabled while the switch is off and disabled
  // while it is on.
  bool MarkShown(const std::string& mark) { return Get<Image>(std::string(kSwitches) + mark)->enabled(); }
  bool playing(const char* clip) { return runtime->mixer().isPlaying(clip); }
};

// Nothing is stored yet, so this fixes the defaults: music on, neither off mark shown, and the
// tune already running.
TEST_F(HomeSettingsTest, OnTheFirstStartBothSwitchesShowOnWhileTheMenuTunePlays) {
  StartGame();
  OpenSettings();
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_FALSE(MarkShown("BtnMusic/MusicOnOff"));
  EXPECT_FALSE(MarkShown("BtnSound/SoundOnOff"));
  EXPECT_TRUE(playing("Music/Menu"));
}

// Music and sound are separate switches: with the music off a tap still clicks. The choice has to
// hold through the map, the room and a restart, and only then is it switched back on.
TEST_F(HomeSettingsTest, TheMusicSwitchStopsAndRestartsTheTuneAndOutlastsARestart) {
  StartGame();
  OpenSettings();
  const int before = clicks();
  ASSERT_TRUE(Tap(std::string(kSwitches) + "BtnMusic"));
  EXPECT_FALSE(playing("Music/Menu"));
  EXPECT_TRUE(MarkShown("BtnMusic/MusicOnOff"));
  EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 0);
  EXPECT_EQ(clicks(), before + 1) << "effects go on";

  // Off, no screen starts a tune.
  ASSERT_TRUE(Tap("PopUpSettings/AnimationHolder/Body/Buttons/BtnClose"));
  Seconds(0.5);
  ASSERT_TRUE(Tap("BtnPlay"));
  Seconds(1);
  // The room has a tune of its own, so both clips are checked there; a scene starting its music
  // without asking the switch would show up here.
  ASSERT_TRUE(Tap("ButtonPlayRoom1"));
  Seconds(1);
  ASSERT_EQ(scene(), "Room");
  EXPECT_FALSE(playing("Music/Menu"));
  EXPECT_FALSE(playing("Music/Gameplay"));

  Restart(Privacy::Answered);
  EXPECT_FALSE(playing("Music/Menu"));
  OpenSettings();
  EXPECT_TRUE(MarkShown("BtnMusic/MusicOnOff"));
  ASSERT_TRUE(Tap(std::string(kSwitches) + "BtnMusic"));
  // The tune is given two frames to start after the switch is turned on.
  Frames(2);
  EXPECT_TRUE(playing("Music/Menu"));
  EXPECT_FALSE(MarkShown("BtnMusic/MusicOnOff"));
  EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 1);
}

// Turning sound off mutes the menu tune instead of stopping it, so its source is still there to be
// unmuted later. After the restart the mark must come from the stored value, as nothing has been
// tapped yet.
TEST_F(HomeSettingsTest, TheSoundSwitchMutesEverythingClicksOnlyWhenTurnedOnAndShowsTheStoredSwitch) {
  StartGame();
  OpenSettings();
  int before = clicks();
  ASSERT_TRUE(Tap(std::string(kSwitches) + "BtnSound"));
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(MarkShown("BtnSound/SoundOnOff"));
  EXPECT_TRUE(runtime->mixer().latest("Music/Menu")->mute);
  EXPECT_EQ(clicks(), before);

  Restart(Privacy::Answered);
  OpenSettings();
  EXPECT_TRUE(MarkShown("BtnSound/SoundOnOff"));
  before = clicks();
  ASSERT_TRUE(Tap(std::string(kSwitches) + "BtnSound"));
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(MarkShown("BtnSound/SoundOnOff"));
  EXPECT_FALSE(runtime->mixer().latest("Music/Menu")->mute);
  EXPECT_EQ(clicks(), before + 1);

  // The back key closes the panel.
  Back();
  Seconds(0.5);
  EXPECT_FALSE(IsOpen("PopUpSettings"));
}

// Both popups follow one path, but `_isHelp` may be set only by the help one. The entry pushed on
// opening must be gone once the popup is closed, or the next back press would meet it.
TEST_F(HomeSceneTest, HelpAndMoreGamesOpenWithAClickAndCloseFromTheirButtons) {
  struct Case {
    const char* button;
    const char* popUp;
    bool help;
  };
  for (const Case& c : {Case{"BtnHelp", "PopUpHelp", true}, Case{"BtnMoreGames", "PopUpCrossPromotion", false}}) {
    // Each case gets a new phone, so the stack, the click count and the flag of the first cannot
    // help the second pass.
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
    // One click for opening and one for closing, both counted from before the first tap.
    EXPECT_EQ(clicks(), before + 2) << c.popUp;
    EXPECT_FALSE(HomeScene::instance->_isHelp) << c.popUp;
    // Checked before the wait: the entry leaves the stack with the tap, while the popup itself is
    // gone only after its closing animation.
    EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
    Seconds(0.4);
    EXPECT_FALSE(IsOpen(c.popUp));
  }
}

// One body serves both answers, each expectation being true for yes and false for no. With yes the
// quit is already requested although the dialog still counts as open.
TEST_F(HomeSceneTest, TheExitConfirmationQuitsAfterAskingForAnAdvertOrGoesBackToTheHomeScreen) {
  for (bool yes : {true, false}) {
    NewPhone();
    StartGame();
    ASSERT_TRUE(Tap("BtnExit"));
    Seconds(0.4);
    ASSERT_TRUE(IsOpen("PopUpAreYouSure"));
    // Cleared after the dialog has opened, so the messages found below can only come from the
    // answer.
    Log::Clear();
    ASSERT_TRUE(Tap(std::string("PopUpAreYouSure/AnimationHolder/Body/Buttons/") + (yes ? "BtnYes" : "BtnNo")));
    Seconds(0.4);
    // Leaving shows an advert, which holds the game still: the dialog's
    // closing waits under it.
    EXPECT_EQ(DemoAdNetwork::card() != nullptr, yes);
    EXPECT_EQ(IsOpen("PopUpAreYouSure"), yes);
    EXPECT_EQ(runtime->device().quitRequested(), yes);
    EXPECT_EQ(LogHas("exit game: "), yes);
    EXPECT_EQ(LogHas("isInterstitialShow::: "), yes);
    EXPECT_EQ(LogHas("NoButtonExitGamePopUpMenu : "), !yes);
    if (!yes) {
      EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
    }
  }
}

TEST_F(HomeSceneTest, TheDailyRewardArrivesOnTheHomeScreenTheDayAfterTheLastVisit) {
  // The clock has to be set before the start, since the panel compares it with the stored visit as
  // the home screen comes up. From the 14th to the 15th a stored 2 becomes day 3, worth 300 coins.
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
  // A folder at the store's path cannot be written as a file, so saving fails without changing any
  // permissions.
  std::filesystem::create_directory(storeFile);
  StartGame();
  ASSERT_TRUE(IsOpen("PopUpMessage"));
  EXPECT_EQ(Get<Text>("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage")->text(),
            "Progress cannot be saved on this device right now");
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonClose"));
  Seconds(1);
  EXPECT_FALSE(IsOpen("PopUpMessage"));
  EXPECT_EQ(MenuManager::activeMenu, "");
  // A second load of the same scene within one run must not bring the message back; that it was
  // shown is remembered for the run, not for the scene.
  Load("Home");
  Seconds(1);
  EXPECT_FALSE(IsOpen("PopUpMessage")) << "once per run";
  // The program ends before the folder is removed. The start below is therefore a new run, which
  // would be free to show the message again, so its silence comes from a store that can save.
  runtime.reset();
  std::filesystem::remove_all(storeFile);

  StartGame();
  EXPECT_FALSE(IsOpen("PopUpMessage")) << "a store that saves says nothing";
}
}  // namespace
