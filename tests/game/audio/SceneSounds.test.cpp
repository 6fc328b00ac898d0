/*
 * Boots the whole game and follows its sounds through the mixer as scenes load, buttons are tapped
 * and popups open. The first test walks from the splash screen through home and map into a room,
 * watching which tune plays. The second opens the end popups with sound on and off and counts
 * jingle starts. Preferences are set after Boot and before the splash scene loads.
 */
#include <string>

#include "game/audio/SoundManager.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "platform/prefs/Preferences.h"
#include "tests/support/GameHarness.h"

namespace {
// The tunes each screen plays, and the end popups' jingles, as a player
// meets them from the splash screen on.
class SceneSoundsTest : public GameHarness {
 protected:
  void StartAtHome() {
    Boot();
    CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
    Preferences::SetInt("TUTORIAL", 1);
    Load("Splash");
    Seconds(1.5);
    ASSERT_EQ(runtime->engine().sceneName(), "Home");
  }
  bool playing(const char* clip) { return runtime->mixer().isPlaying(clip); }
  // Counts starts rather than what sounds now, so a tune that was restarted shows up as 2.
  int starts(const char* clip) { return runtime->mixer().startCount(clip); }
  void Open(const std::string& popUp) {
    Get<MenuManager>("Canvas")->ShowPopUpMenu(Ref<SceneObject>(Any("Canvas/PopUps/" + popUp)));
    Seconds(0.5);
  }
};

TEST_F(SceneSoundsTest, MenusPlayTheMenuTuneAndRoomsTheGameplayTuneNeverBothAtOnce) {
  Boot();
  CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
  Preferences::SetInt("TUTORIAL", 1);
  Load("Splash");
  bool launchTuneHeard = false;
  // Four seconds at 60 frames each, checked frame by frame so that even one frame of overlap
  // between the tunes fails.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    Frames(1);
    // Remembers whether the launch tune was ever heard; with silence throughout, the check for
    // overlap would prove nothing.
    launchTuneHeard = launchTuneHeard || playing("Music/Gameplay");
    ASSERT_FALSE(playing("Music/Gameplay") && playing("Music/Menu")) << "frame " << frame;
  }
  ASSERT_EQ(runtime->engine().sceneName(), "Home");
  EXPECT_TRUE(launchTuneHeard);
  EXPECT_FALSE(playing("Music/Gameplay"));
  EXPECT_TRUE(playing("Music/Menu"));

  ASSERT_TRUE(Tap("BtnPlay"));
  Seconds(1);
  ASSERT_EQ(runtime->engine().sceneName(), "Map");
  EXPECT_TRUE(playing("Music/Menu"));
  EXPECT_EQ(starts("Music/Menu"), 1) << "the map goes on with the home screen's tune";

  ASSERT_TRUE(Tap("ButtonPlayRoom1"));
  Seconds(1);
  ASSERT_EQ(runtime->engine().sceneName(), "Room");
  EXPECT_FALSE(playing("Music/Menu"));
  EXPECT_TRUE(playing("Music/Gameplay"));
}

TEST_F(SceneSoundsTest, EndPopupsPlayTheirJingleOnlyWithSoundOn) {
  struct Case {
    const char* popUp;
    const char* jingle;
  };
  for (bool soundOn : {true, false}) {
    for (const Case& c : {Case{"PopUpLevelCompleted", "Sounds/LevelCleared"}, Case{"PopUpWIN", "Sounds/LevelCleared"},
                          Case{"PopUpLevelFailed", "Sounds/LevelFailed"}}) {
      StartAtHome();
      if (!soundOn) SoundManager::Instance()->SetSound(false);
      // The room is chosen before its scene is loaded.
      RoomScene::selectedRoom = 2;
      ASSERT_TRUE(Load("Room"));
      Seconds(0.5);
      // With both counts at zero here, a start seen after Open belongs to the popup.
      EXPECT_EQ(starts("Sounds/LevelCleared") + starts("Sounds/LevelFailed"), 0) << "nothing before the end";
      Open(c.popUp);
      EXPECT_EQ(starts(c.jingle), soundOn ? 1 : 0) << c.popUp << (soundOn ? "" : ", sound off");
    }
  }
}
}  // namespace
