/*
 * Plays a half-second clip through a headless mixer and checks the source's own state against the
 * voices the mixer recorded. Steps advance the engine by exact times, so playing time, looping and
 * the end of a clip can be worked out by hand. The mixer keeps counts and seconds by clip name
 * across restarts, which is how a replaced voice can be told from a continued one.
 */
#include "platform/audio/AudioSource.h"

#include <memory>

#include "platform/backends/headless/HeadlessMixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    source = SceneObject::Create("Click")->AddComponent<AudioSource>();
    source->setClip(click);
  }

  HeadlessMixer mixer;
  // The step lengths in the tests are chosen around this length of 0.5 s.
  AudioClipRef click = std::make_shared<AudioClip>("Sounds/Click", 0.5f);
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndTheClipEndsOnItsOwn) {
  source->Play();
  engine->Step(0.4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4, 1e-5);

  source->Play();  // restart: the old voice stops, a new one starts at 0
  EXPECT_NEAR(source->time(), 0, 1e-5);
  engine->Step(0.4);
  EXPECT_TRUE(source->isPlaying()) << "without the restart it would have ended";
  EXPECT_TRUE(mixer.isPlaying("Sounds/Click"));

  // The restarted voice reaches 0.4 + 0.1 = 0.5 s, the full length, and ends.
  engine->Step(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(mixer.isPlaying("Sounds/Click"));
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(mixer.startCount("Sounds/Click"), 2);
  // 0.4 s from the voice cut off by the restart plus 0.5 s from the one that ran out.
  EXPECT_NEAR(mixer.secondsPlayed("Sounds/Click"), 0.9, 1e-5);
  engine->Step(5);
  EXPECT_NEAR(mixer.secondsPlayed("Sounds/Click"), 0.9, 1e-5) << "an ended voice stops counting";
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndKeepsRealTime) {
  source->setLoop(true);
  source->Play();
  Time::setTimeScale(0);  // a paused game does not pause sound
  engine->Step(1.2);
  EXPECT_TRUE(source->isPlaying());
  // 1.2 s is two rounds of 0.5 s and 0.2 s into the third.
  EXPECT_NEAR(source->time(), 0.2, 1e-5);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  engine->Step(1);
  EXPECT_NEAR(mixer.secondsPlayed("Sounds/Click"), 1.2, 1e-5);
  source->Stop();  // stopping what is not playing is harmless
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  source->setVolume(0.5f);
  source->Play();
  source->setMute(true);
  // Set while muted: the new volume reaches the voice without lifting the mute.
  source->setVolume(3);
  ASSERT_NE(mixer.latest("Sounds/Click"), nullptr);
  EXPECT_TRUE(mixer.latest("Sounds/Click")->mute);
  EXPECT_FLOAT_EQ(mixer.latest("Sounds/Click")->volume, 1) << "volume is clamped to 1";
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
  source->setMute(false);
  EXPECT_FALSE(mixer.latest("Sounds/Click")->mute);
}

TEST_F(AudioSourceTest, HidingStopsAndPlayOnAwakePlaysWhenShown) {
  source->Play();
  source->object().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(mixer.isPlaying("Sounds/Click"));
  // Play on a hidden object is refused with a log message and starts no voice, which the start
  // count below relies on.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Log::Contains("Cannot play Click (AudioSource)"));

  source->setPlayOnAwake(true);
  source->object().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // The first Play and the one on showing; the refused one is not counted.
  EXPECT_EQ(mixer.startCount("Sounds/Click"), 2);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndANewClipStopsTheOldOne) {
  source->Play();
  source->setClip(std::make_shared<AudioClip>("Sounds/Error", 0.3f));
  EXPECT_FALSE(mixer.isPlaying("Sounds/Click"));
  EXPECT_FALSE(source->isPlaying());

  source->setClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // The single voice is from the first Play. It stays listed after it was stopped, and playing
  // without a clip added none.
  EXPECT_EQ(mixer.voices().size(), 1u);
}

TEST_F(AudioSourceTest, WithoutAMixerSourcesStillKeepTime) {
  // The fixture's mixer still exists but is no longer current, so it sees no voice. The source
  // times the clip itself: playing at 0.3 s, over at 0.6 s.
  Mixer::SetCurrent(nullptr);
  source->Play();
  engine->Step(0.3);
  EXPECT_TRUE(source->isPlaying());
  engine->Step(0.3);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mixer.voices().empty());
}
}  // namespace
