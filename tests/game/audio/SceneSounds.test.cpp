#include <string>

#include "game/audio/SoundManager.h"
#include "game/menus/MenuManager.h"
#include "game/room/RoomScene.h"
#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Preferences.h"
#include "tests/support/GameHarness.h"

namespace {
// The gameplay tune's volume in the sound manager's content.
constexpr float kGameplayVolume = 0.5f;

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

// The splash screen is shorter than the launch tune's fade: the home screen
// once waited for that fade before its own tune, and a second fade asked
// meanwhile gave the gameplay tune its half-faded volume for good.
TEST_F(SceneSoundsTest, EachScreenStartsItsTuneAtOnceAndEveryTuneKeepsItsOwnVolume) {
  Boot();
  CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
  Preferences::SetInt("TUTORIAL", 1);
  Load("Splash");
  bool launchTuneHeard = false;
  for (int frame = 0; runtime->engine().sceneName() != "Home"; ++frame) {
    ASSERT_LT(frame, 3 * 60) << "the splash screen ends";
    Frames(1);
    launchTuneHeard = launchTuneHeard || playing("Music/Gameplay");
  }
  EXPECT_TRUE(launchTuneHeard);
  Frames(2);
  EXPECT_TRUE(playing("Music/Menu")) << "the home screen's tune plays with it";
  Seconds(2);
  EXPECT_FALSE(playing("Music/Gameplay"));
  EXPECT_EQ(starts("Music/Menu"), 1);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->gameplayMusic->volume(), kGameplayVolume) << "back after its fade";

  ASSERT_TRUE(Tap("BtnPlay"));
  Seconds(1);
  ASSERT_EQ(runtime->engine().sceneName(), "Map");
  EXPECT_TRUE(playing("Music/Menu"));
  EXPECT_EQ(starts("Music/Menu"), 1) << "the map goes on with the home screen's tune";

  ASSERT_TRUE(Tap("ButtonPlayRoom1"));
  Seconds(1);
  ASSERT_EQ(runtime->engine().sceneName(), "Room");
  EXPECT_FALSE(playing("Music/Menu"));
  ASSERT_TRUE(playing("Music/Gameplay"));
  EXPECT_FLOAT_EQ(runtime->mixer().latest("Music/Gameplay")->volume, kGameplayVolume);

  // Back to a menu screen: its tune starts while the room's fades out.
  ASSERT_TRUE(Load("Home"));
  Frames(2);
  EXPECT_TRUE(playing("Music/Menu"));
  Seconds(2);
  EXPECT_FALSE(playing("Music/Gameplay"));
  EXPECT_FLOAT_EQ(SoundManager::Instance()->gameplayMusic->volume(), kGameplayVolume);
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
