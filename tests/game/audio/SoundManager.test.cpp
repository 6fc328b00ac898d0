/*
 * Checks which sounds the sound manager starts, stops, fades and mutes, and how the settings panel
 * switches them. Most tests build a manager by hand over a headless mixer, which records what was
 * played, and preferences kept in memory; the last fixture loads the real prefab through the game
 * harness instead. Manager and panel share the static flags `soundOn` and `musicOn` and the stored
 * keys "SoundOn" and "MusicOn", so it matters which of them is created first and what is stored by
 * then. Objects start on the first frame after their creation, so the helpers set everything up
 * and then run one. Tests that loop over cases call SetUp again for a fresh start.
 */
#include "game/audio/SoundManager.h"

#include <functional>
#include <memory>
#include <string>

#include "game/audio/SceneMusic.h"
#include "game/audio/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/backends/headless/HeadlessMixer.h"
#include "platform/core/Device.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameHarness.h"

namespace {
// Long enough to be still sounding a frame later, short enough to wait out.
constexpr float kEffectLength = 0.2f;

class SoundManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mixer = std::make_unique<HeadlessMixer>();
    auto memory = std::make_unique<MemoryPreferenceStorage>();
    // Preferences takes over the storage below, so the plain pointer is kept first. It lets the
    // tests count the saves and read what was saved.
    storage = memory.get();
    Preferences::Attach(std::move(memory));
  }
  void TearDown() override {
    // The reverse of SetUp: the mixer outlives whatever the engine takes down.
    EngineTest::TearDown();
    mixer.reset();
  }

  // Hangs a source on a child of its own under `parent`, as the prefab does. The clip is only a
  // name and a length in seconds, which is all the headless mixer needs; the scene object owns the
  // source returned.
  static AudioSource* Source(SceneObject* parent, const std::string& name, const std::string& clip, float length,
                             bool loop = false) {
    auto* source = SceneObject::Create(name, parent)->AddComponent<AudioSource>();
    source->setClip(std::make_shared<AudioClip>(clip, length));
    source->setLoop(loop);
    return source;
  }

  // A manager with all its sources, started.
  SoundManager* MakeManager() {
    SceneObject* o = SceneObject::Create("SoundManager");
    auto* m = o->AddComponent<SoundManager>();
    m->buttonClick = Source(o, "ButtonClick", "Sounds/ButtonClick", kEffectLength);
    m->menuMusic = Source(o, "MenuMusic", "Music/Menu", 16, true);
    m->gameplayMusic = Source(o, "GameplayMusic", "Music/Gameplay", 15, true);
    m->toolClick = Source(o, "ToolClick", "Sounds/ToolClick", kEffectLength);
    m->taskCompleted = Source(o, "TaskCompleted", "Sounds/TaskCompleted", kEffectLength);
    m->error = Source(o, "Error", "Sounds/Error", kEffectLength);
    m->timeCountdown = Source(o, "TimeCountdown", "Sounds/TimeCountdown", kEffectLength);
    m->levelCleared = Source(o, "LevelCleared", "Sounds/LevelCleared", 2.3f);
    m->levelFailed = Source(o, "LevelFailed", "Sounds/LevelFailed", 2.4f);
    m->popup = Source(o, "PopUp", "Sounds/PopUp", kEffectLength);
    // This frame starts the manager and its gameplay music, so the sources have to be in place
    // before it.
    Frames(1);
    return m;
  }

  // Looks at the direct children only and passes over those without a source, so a manager with no
  // sources at all would satisfy either question.
  bool AllSourcesMuted(const SoundManager& m, bool muted) const {
    for (const auto& child : m.object().children())
      if (auto* s = child->GetComponent<AudioSource>(); s && s->mute() != muted) return false;
    return true;
  }

  std::unique_ptr<HeadlessMixer> mixer;
  MemoryPreferenceStorage* storage = nullptr;
};

TEST_F(SoundManagerTest, FirstLaunchStoresSoundOnUnmutesAndStartsTheGameplayMusicWhenMusicIsOn) {
  for (int music : {1, 0}) {
    // Without a fresh store the second pass would find the "SoundOn" saved by the first and no
    // longer be a first launch.
    SetUp();
    // Set before the manager is made, because its first frame decides by this flag whether to
    // play.
    SoundManager::musicOn = music;
    SoundManager* m = MakeManager();
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(AllSourcesMuted(*m, false));
    EXPECT_EQ(mixer->isPlaying("Music/Gameplay"), music == 1) << "musicOn " << music;
    EXPECT_FALSE(mixer->wasStarted("Music/Menu"));
    EXPECT_TRUE(Device::neverSleep());
    EXPECT_TRUE(m->object().survivesLoad());
  }
}

TEST_F(SoundManagerTest, AStoredSwitchDecidesWhetherTheSourcesAreMuted) {
  for (int stored : {0, 1}) {
    SetUp();
    // Has to be stored before the manager starts, which reads it then.
    Preferences::SetInt("SoundOn", stored);
    SoundManager* m = MakeManager();
    EXPECT_EQ(SoundManager::soundOn, stored);
    EXPECT_TRUE(AllSourcesMuted(*m, stored == 0)) << "stored " << stored;
    // The music plays either way; switched off it is only muted.
    ASSERT_TRUE(mixer->isPlaying("Music/Gameplay"));
    EXPECT_EQ(mixer->latest("Music/Gameplay")->mute, stored == 0);
  }
}

TEST_F(SoundManagerTest, EveryEffectIsHeardOnlyWhileSoundIsOn) {
  // A name to look up in the mixer and the call that should start it, so that one loop can try
  // each effect with sound on and off.
  struct Effect {
    const char* clip;
    std::function<void(SoundManager&)> play;
  };
  const Effect effects[] = {
      {"Sounds/ButtonClick", [](SoundManager& m) { m.Play_ButtonClick(); }},
      {"Sounds/ToolClick", [](SoundManager& m) { m.Play_ToolClick(); }},
      {"Sounds/TaskCompleted", [](SoundManager& m) { m.Play_TaskCompleted(); }},
      {"Sounds/Error", [](SoundManager& m) { m.Play_Error(); }},
      {"Sounds/TimeCountdown", [](SoundManager& m) { m.Play_TimeCountdown(); }},
      {"Sounds/PopUp", [](SoundManager& m) { m.Play_PopUp(0); }},
  };
  for (bool on : {true, false}) {
    SetUp();
    SoundManager* m = MakeManager();
    m->SetSound(on);
    for (const Effect& e : effects) {
      e.play(*m);
      // The pop-up sound has a delay even if it is 0, so the mixer is asked a frame later.
      Frames(1);
      EXPECT_EQ(mixer->startCount(e.clip), on ? 1 : 0) << e.clip << (on ? " on" : " off");
    }
    if (!on) {
      // With sound off the delayed call must not even start its routine, or the pop-up would be
      // heard if sound came back on during the 0.4 s.
      m->Play_PopUp(0.4f);
      EXPECT_FALSE(m->IsRoutineRunning("PlayClip"));
      EXPECT_TRUE(mixer->isPlaying("Music/Gameplay"));
      EXPECT_TRUE(mixer->latest("Music/Gameplay")->mute);
    }
  }
}

TEST_F(SoundManagerTest, ARunningToolClickIsNotRestartedWhileErrorAndButtonClickAre) {
  SoundManager* m = MakeManager();
  // The second round comes one frame after the first, while the clips of 0.2 s are still sounding.
  for (int i = 0; i < 2; ++i) {
    m->Play_ToolClick();
    m->Play_Error();
    m->Play_ButtonClick();
    Frames(1);
  }
  EXPECT_EQ(mixer->startCount("Sounds/ToolClick"), 1);
  EXPECT_EQ(mixer->startCount("Sounds/Error"), 2);
  EXPECT_EQ(mixer->startCount("Sounds/ButtonClick"), 2);
  // After 0.25 s the first click has ended, so the next one may start and the count goes to 2.
  Seconds(kEffectLength + 0.05);
  m->Play_ToolClick();
  EXPECT_EQ(mixer->startCount("Sounds/ToolClick"), 2);
}

TEST_F(SoundManagerTest, ThePopUpSoundWaitsItsDelay) {
  SoundManager* m = MakeManager();
  m->Play_PopUp(0.4f);
  // Checked on both sides of the 0.4 s: silent after 0.35 s, started once after 0.45 s.
  Seconds(0.35);
  EXPECT_FALSE(mixer->wasStarted("Sounds/PopUp"));
  Seconds(0.1);
  EXPECT_EQ(mixer->startCount("Sounds/PopUp"), 1);
}

TEST_F(SoundManagerTest, MissingSourcesAndClipsAreSkipped) {
  SoundManager* m = MakeManager();
  // Three kinds of gap: a field with no source, a source with no clip and a child with no source.
  // The last one is met by SetSound, which goes through the children.
  m->error.reset();
  m->buttonClick->setClip(nullptr);
  SceneObject::Create("NoSource", &m->object());
  m->Play_Error();
  m->Play_ButtonClick();
  m->Play_PopUp(0);
  m->SetSound(false);
  m->SetSound(true);
  Frames(2);
  EXPECT_FALSE(mixer->wasStarted("Sounds/Error"));
  EXPECT_FALSE(mixer->wasStarted("Sounds/ButtonClick"));
  // The pop-up still sounds, so a gap elsewhere does not silence the sources that are there.
  EXPECT_EQ(mixer->startCount("Sounds/PopUp"), 1);
}

TEST_F(SoundManagerTest, MusicStopsAreGatedByTheMusicSwitchButTheCountdownAlwaysStops) {
  SoundManager* m = MakeManager();
  m->Play_MenuMusic();
  m->Play_TimeCountdown();
  // The flags are set directly and not through SetSound, so nothing is muted and the stops see
  // only the flags.
  SoundManager::musicOn = 0;
  SoundManager::soundOn = 0;
  m->Stop_GameplayMusic();
  m->Stop_MenuMusic();
  m->Stop_TimeCountdown();
  // Longer than the fade of 200 frames, so a fade started in spite of the switch would have ended
  // the music by now.
  Frames(300);
  EXPECT_TRUE(mixer->isPlaying("Music/Gameplay"));
  EXPECT_TRUE(mixer->isPlaying("Music/Menu"));
  EXPECT_FALSE(mixer->isPlaying("Sounds/TimeCountdown"));
  SoundManager::musicOn = 1;
  // No frame runs before the check: the menu music is cut off, where the gameplay music fades.
  m->Stop_MenuMusic();
  EXPECT_FALSE(mixer->isPlaying("Music/Menu"));
}

TEST_F(SoundManagerTest, TheGameplayMusicFadesOutOverTwoHundredFramesAndGetsItsVolumeBack) {
  SoundManager* m = MakeManager();
  m->Stop_GameplayMusic();
  // Five frames before the end of the fade about 5/200 = 0.025 of the volume is left, and the
  // source still counts as playing.
  Frames(195);
  EXPECT_TRUE(mixer->isPlaying("Music/Gameplay"));
  EXPECT_LT(m->gameplayMusic->volume(), 0.05f);
  Frames(10);
  EXPECT_FALSE(mixer->isPlaying("Music/Gameplay"));
  // The fade works on the source's own volume, so without this reset the next start of the tune
  // would be silent.
  EXPECT_FLOAT_EQ(m->gameplayMusic->volume(), 1.0f);
}

TEST_F(SoundManagerTest, FadingASilentSourceStopsItAtOnceAndLeavesItSilent) {
  SoundManager* m = MakeManager();
  m->gameplayMusic->setVolume(0);
  // With no volume to fade there is nothing to wait for, so the stop must act without a frame. The
  // volume afterwards is the one from before the fade, here 0 and not 1.
  m->Stop_GameplayMusic();
  EXPECT_FALSE(mixer->isPlaying("Music/Gameplay"));
  EXPECT_EQ(m->gameplayMusic->volume(), 0.0f);
}

TEST_F(SoundManagerTest, SetSoundStoresTheSwitchAndMutesEverySourceWithoutSaving) {
  SoundManager* m = MakeManager();
  // Counted after the manager has started, so that only saves made by SetSound could change it.
  // Saving is left to the caller: the settings panel does it once for each switch.
  const int saves = storage->SaveCount();
  m->SetSound(false);
  EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 0);
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(AllSourcesMuted(*m, true));
  m->SetSound(true);
  EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(AllSourcesMuted(*m, false));
  EXPECT_EQ(storage->SaveCount(), saves);
}

TEST_F(SoundManagerTest, InstanceFindsTheLiveManagerAgainOnceTheBoundOneIsGone) {
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager* first = MakeManager();
  EXPECT_EQ(SoundManager::Instance(), first);
  SceneObject::Destroy(&first->object());
  // The first manager must be gone before the next one is made, since a manager that finds another
  // one alive removes itself.
  Frames(1);
  auto* second = SceneObject::Create("Other")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), second);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfSoTheMusicPlaysOnce) {
  SoundManager* first = MakeManager();
  // The pointer must not be used after this: the second manager destroys itself along with its
  // object.
  SoundManager* second = MakeManager();
  Frames(1);
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(SceneObject::Find("SoundManager"), &first->object());
  int voices = 0;
  // Each comparison adds 0 or 1. Had the second manager started its own music, the count would be
  // 2.
  for (const auto& v : mixer->voices()) voices += v.clip.name() == "Music/Gameplay";
  EXPECT_EQ(voices, 1);
  (void)second;
}

// Adds the settings panel to the sound manager's fixture. Each test chooses whether marks, manager
// and stored switches exist before the panel starts.
class SoundSettingsTest : public SoundManagerTest {
 protected:
  // The panel's "off" marks, hidden as the content has them.
  void MakeMarks() {
    for (const char* name : {"SoundOnOff", "MusicOnOff"}) {
      auto* image = SceneObject::Create(name)->AddComponent<Image>();
      // Hidden at first, so a mark that shows later was put there by the panel.
      image->setEnabled(false);
    }
  }
  // Only for use after MakeMarks, as the object found is not checked. Disabling the image leaves
  // its object in the scene, so a hidden mark is still found by name.
  static bool MarkShown(const char* name) { return SceneObject::Find(name)->GetComponent<Image>()->enabled(); }
  SoundSettings* MakeSettings() {
    auto* s = SceneObject::Create("Settings")->AddComponent<SoundSettings>();
    Frames(1);
    return s;
  }
};

// The sound manager stores "SoundOn" at the first launch and the music
// plays: the panel once read the missing "MusicOn" as off.
TEST_F(SoundSettingsTest, OnFirstLaunchThePanelShowsTheMusicThatPlaysAsOn) {
  MakeMarks();
  // The manager goes first, so the panel starts with "SoundOn" stored and "MusicOn" missing.
  MakeManager();
  MakeSettings();
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(MarkShown("MusicOnOff"));
  EXPECT_FALSE(MarkShown("SoundOnOff"));
  EXPECT_TRUE(mixer->isPlaying("Music/Gameplay"));
}

TEST_F(SoundSettingsTest, StoredSwitchesAreTakenAndShown) {
  MakeMarks();
  // The two values differ, so keys or marks taken for one another would show. There is no manager
  // here: the panel sets the flags from the store by itself.
  Preferences::SetInt("SoundOn", 0);
  Preferences::SetInt("MusicOn", 1);
  MakeSettings();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_TRUE(MarkShown("SoundOnOff"));
  EXPECT_FALSE(MarkShown("MusicOnOff"));
}

TEST_F(SoundSettingsTest, WithoutAStoredSwitchBothKeepTheirValuesAndMissingMarksAreSkipped) {
  // Both flags start away from their usual 1, so a panel that fell back on a default would be
  // noticed.
  SoundManager::soundOn = 0;
  SoundManager::musicOn = 0;
  SoundSettings* s = MakeSettings();
  s->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(SoundManager::musicOn, 0);
}

TEST_F(SoundSettingsTest, EachSwitchFlipsItsFlagAndMarkAndSavesBothKeys) {
  // One row for each switch: the method to call, the static flag it must flip and the name of its
  // mark, with `what` for the failure message.
  struct Case {
    const char* what;
    void (SoundSettings::*toggle)();
    int* flag;
    const char* mark;
  };
  const Case cases[] = {
      {"sound", &SoundSettings::SoundOnOff, &SoundManager::soundOn, "SoundOnOff"},
      {"music", &SoundSettings::MusicOnOff, &SoundManager::musicOn, "MusicOnOff"},
  };
  for (const Case& c : cases) {
    SetUp();
    MakeMarks();
    SoundSettings* s = MakeSettings();
    MakeManager();
    // Taken once panel and manager have both started, so the one save counted below belongs to the
    // switch.
    const int saves = storage->SaveCount();
    (s->*c.toggle)();
    EXPECT_EQ(*c.flag, 0) << c.what;
    EXPECT_TRUE(MarkShown(c.mark)) << c.what;
    EXPECT_EQ(storage->SaveCount(), saves + 1) << c.what;
    // Read from what was saved and not from the live preferences. Both keys must be there although
    // only one switch was used.
    EXPECT_EQ(std::get<int>(storage->Saved().at("SoundOn")), SoundManager::soundOn) << c.what;
    EXPECT_EQ(std::get<int>(storage->Saved().at("MusicOn")), SoundManager::musicOn) << c.what;
    (s->*c.toggle)();
    EXPECT_EQ(*c.flag, 1) << c.what;
    EXPECT_FALSE(MarkShown(c.mark)) << c.what;
  }
}
// Runs in the whole game, because the prefab comes from its content.
class SoundManagerPrefabTest : public GameHarness {};

// The clips themselves are the sound manifest's recipes, which the synthesiser tests render.
TEST_F(SoundManagerPrefabTest, EverySourceSitsOnAChildWithItsClipAndOnlyTheMusicLoops) {
  Boot();
  SceneObject* o = ResourceStore::Current().LoadTemplate("Prefabs/SoundManager")->Instantiate();
  ASSERT_NE(o, nullptr);
  auto* m = o->GetComponent<SoundManager>();
  Frames(1);
  EXPECT_TRUE(runtime->mixer().isPlaying("Music/Gameplay"));
  // Pointers to the manager's fields with their names. The name is more than a label: those
  // containing "Music", which are menuMusic and gameplayMusic, are expected to loop.
  const std::pair<const char*, const Ref<AudioSource>*> sources[] = {
      {"buttonClick", &m->buttonClick}, {"menuMusic", &m->menuMusic},         {"gameplayMusic", &m->gameplayMusic},
      {"toolClick", &m->toolClick},     {"taskCompleted", &m->taskCompleted}, {"error", &m->error},
      {"timeCountdown", &m->timeCountdown}, {"levelCleared", &m->levelCleared}, {"levelFailed", &m->levelFailed},
      {"popup", &m->popup}};
  for (const auto& [field, source] : sources) {
    // Asserted because the lines below follow the reference.
    ASSERT_TRUE(*source) << field;
    EXPECT_EQ((*source)->object().parent(), o) << field;
    EXPECT_TRUE((*source)->clip()) << field;
    EXPECT_EQ((*source)->loop(), std::string(field).find("Music") != std::string::npos) << field;
  }
}

// A switch that only changed its flag left the music sounding: the player
// hears each one act at once.
TEST_F(SoundSettingsTest, TheSoundSwitchMutesEverythingAndTheMusicSwitchStopsAndRestartsTheTune) {
  MakeMarks();
  SoundManager* m = MakeManager();
  // Tells the panel which tune belongs to the screen: with `menu` false, switching the music back
  // on must bring the gameplay tune and not the menu's.
  SceneObject::Create("Screen")->AddComponent<SceneMusic>()->menu = false;
  SoundSettings* s = MakeSettings();

  s->SoundOnOff();
  EXPECT_TRUE(AllSourcesMuted(*m, true));
  EXPECT_EQ(Preferences::GetInt("SoundOn", -1), 0);
  s->SoundOnOff();
  EXPECT_TRUE(AllSourcesMuted(*m, false));

  s->MusicOnOff();
  // Ten frames more than the fade takes, so the tune has stopped and has its volume back.
  Frames(210);
  EXPECT_FALSE(mixer->isPlaying("Music/Gameplay")) << "faded out";
  EXPECT_FLOAT_EQ(m->gameplayMusic->volume(), 1.0f);
  s->MusicOnOff();
  Frames(2);
  EXPECT_TRUE(mixer->isPlaying("Music/Gameplay")) << "the screen's tune again";
  EXPECT_FALSE(mixer->isPlaying("Music/Menu"));

  // The menu tune stops at once.
  m->Play_MenuMusic();
  // The music is on at this point, so this switches it off, and the menu tune must be gone without
  // a single frame.
  s->MusicOnOff();
  EXPECT_FALSE(mixer->isPlaying("Music/Menu"));
}
}  // namespace
