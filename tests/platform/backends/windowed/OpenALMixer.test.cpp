// The OpenAL mixer on OpenAL Soft's wave-file device, so it runs the same
// with or without a sound card: voices from synthesised recipes, clips
// without samples, a full voice pool, pause, and what reached the device.
#ifdef TIDY_DESKTOP_BACKEND
#include "platform/backends/windowed/OpenALMixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
namespace fs = std::filesystem;

// The tests share one configuration and one output folder, because the library will not read a
// second configuration in the same process. A test that looks at the recorded sound keeps its
// mixer in an inner block, so the mixer is destroyed before LoudSamplesWritten opens the wave
// file.
class OpenALMixerTest : public ::testing::Test {
 protected:
  // OpenAL Soft reads its configuration once, at the first call into it.
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes running at the same time out of each other's
    // output.
    folder = fs::path(TIDY_BINARY_DIR) / ("openal-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the environment variable points the library at it.
    std::ofstream(folder / "alsoft.conf") << "drivers=wave\n[wave]\nfile=" << (folder / "out.wav").string() << "\n";
    ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }
  void SetUp() override {
    Statics::ResetAll();
    // The log must start empty, since a test counts every line from position 0.
    Log::Clear();
    Log::SetEcho(false);
  }

  // Takes the place of the real synthesiser: a plain tone as long as the clip, or nothing for the
  // one name the tests use as a clip without samples.
  static std::optional<PcmSound> Beep(const AudioClip& clip) {
    if (clip.name() == "Sounds/Silent") return std::nullopt;
    PcmSound pcm;
    pcm.sampleRate = 22050;
    // The cast drops the fraction: 0.05 s at 22050 Hz is 1102.5, so 1102 samples.
    pcm.samples.resize(static_cast<std::size_t>(clip.length() * pcm.sampleRate));
    // A step of 0.2 radians per sample at 22050 Hz is a tone of about 702 Hz. Its peak of 12000
    // leaves room above the threshold of 1000 in LoudSamplesWritten even when a voice plays at
    // reduced volume.
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
      pcm.samples[i] = static_cast<std::int16_t>(12000 * std::sin(static_cast<double>(i) * 0.2));
    return pcm;
  }

  // What the device wrote after its header that is sound, not silence.
  static int LoudSamplesWritten() {
    // If the file cannot be opened the string stays empty, the loop never runs and the result is
    // 0, so a missing recording fails the test instead of crashing it.
    std::ifstream in(folder / "out.wav", std::ios::binary);
    const std::string wav(std::istreambuf_iterator<char>(in), {});
    int loud = 0;
    // Two bytes make one little-endian 16-bit sample. The low byte goes through unsigned char so
    // its top bit does not spread over the high byte: 0x18 0xFC gives -1000, which is just not
    // loud. Testing i + 1 leaves out a lone last byte.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
      loud += std::abs(static_cast<std::int16_t>(static_cast<unsigned char>(wav[i]) | wav[i + 1] << 8)) > 1000;
    return loud;
  }

  static inline fs::path folder;
};

TEST_F(OpenALMixerTest, PlaysVoicesReusesEndedOnesAndStaysQuietForClipsWithoutSamples) {
  {
    OpenALMixer mixer(Beep);
    // Without a device the remaining checks would say nothing about playing, so the test stops
    // here.
    ASSERT_TRUE(mixer.hasDevice());
    EXPECT_EQ(Mixer::Current(), &mixer);
    const AudioClip beep("Sounds/Beep", 0.05f), music("Music/Loop", 0.5f), silent("Sounds/Silent", 1);

    EXPECT_EQ(mixer.Start(silent, 1, false, false), Mixer::kNoVoice);
    EXPECT_EQ(mixer.Start(silent, 1, false, false), Mixer::kNoVoice);
    EXPECT_EQ(Log::Since(0).size(), 1u) << "one warning for the clip, not one per play";

    // The loop starts before the effects, so it is the oldest voice when the pool overflows.
    const Mixer::VoiceId loop = mixer.Start(music, 0.5f, true, false);
    EXPECT_NE(loop, Mixer::kNoVoice);
    // More voices than the pool holds: the oldest effects make room; every start gets a voice.
    for (int i = 0; i < OpenALMixer::kMaxVoices * 2; ++i) {
      const Mixer::VoiceId v = mixer.Start(beep, 1, false, i % 2 == 0);
      ASSERT_NE(v, Mixer::kNoVoice) << i;
      // Each new voice must take a volume change at once, including one that has just displaced
      // another.
      mixer.SetVolume(v, 0.3f);
    }
    mixer.SetPaused(true);
    EXPECT_NE(mixer.Start(beep, 1, false, false), Mixer::kNoVoice) << "a voice started during a pause waits";
    mixer.SetPaused(false);
    // The device runs in real time, so the test has to wait for sound to be written before it
    // destroys the mixer.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    mixer.Stop(loop);
    mixer.Stop(loop);  // twice, and a voice that ended by itself: both harmless
    mixer.Stop(2);
    mixer.SetMute(loop, true);
  }
  // The destructor has to withdraw the mixer as the current one, or callers would reach a dead
  // object.
  EXPECT_EQ(Mixer::Current(), nullptr);
  // The bound is far below what 150 ms of tone holds, since the exact amount depends on thread
  // timing.
  EXPECT_GT(LoudSamplesWritten(), 100);
}

TEST_F(OpenALMixerTest, HeldStartsMakeNoSamplesUntilLetGoThenPlayAndEachClipIsMadeOnce) {
  {
    std::vector<std::string> made;
    // The recorder is captured by reference and declared before the mixer, so it outlives any call
    // the mixer makes to it.
    OpenALMixer mixer([&made](const AudioClip& clip) {
      made.push_back(clip.name());
      return Beep(clip);
    });
    const AudioClip music("Music/Loop", 0.5f), beep("Sounds/Beep", 0.05f), silent("Sounds/Silent", 1);
    mixer.HoldStarts(true);
    const Mixer::VoiceId tune = mixer.Start(music, 1, true, false);
    const Mixer::VoiceId stopped = mixer.Start(beep, 1, false, false);
    const Mixer::VoiceId quiet = mixer.Start(silent, 1, false, false);
    EXPECT_NE(tune, Mixer::kNoVoice);
    EXPECT_NE(quiet, Mixer::kNoVoice) << "whether a clip has samples is not known before they are made";
    mixer.SetVolume(tune, 0.8f);
    mixer.Stop(stopped);
    // Holding puts off the making of samples as well as the playing; changing a volume or stopping
    // a voice must not trigger it either.
    EXPECT_TRUE(made.empty());

    mixer.HoldStarts(false);
    // Waiting clips are made in the order they were started. The beep came between these two but
    // was stopped, so it is skipped.
    EXPECT_EQ(made, (std::vector<std::string>{"Music/Loop", "Sounds/Silent"})) << "a voice stopped while held is never made";
    mixer.Stop(quiet);  // dropped for want of samples: harmless
    // A second release finds nothing waiting, and the list checked below shows that it makes no
    // clip again.
    mixer.HoldStarts(false);
    // This is the first time the beep is needed, so it is made now; the second start must reuse
    // those samples.
    EXPECT_NE(mixer.Start(beep, 1, false, false), Mixer::kNoVoice);
    EXPECT_NE(mixer.Start(beep, 1, false, false), Mixer::kNoVoice);
    EXPECT_EQ(made, (std::vector<std::string>{"Music/Loop", "Sounds/Silent", "Sounds/Beep"})) << "each clip made once";
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_GT(LoudSamplesWritten(), 100) << "the held tune plays once let go";
}

TEST_F(OpenALMixerTest, ExpectedMusicWaitsForTheSamplesItIsGivenAndIsNeverMadeByTheMixer) {
  {
    std::vector<std::string> made;
    OpenALMixer mixer([&made](const AudioClip& clip) {
      made.push_back(clip.name());
      return Beep(clip);
    });
    const AudioClip music("Music/Loop", 0.5f), other("Music/Other", 0.5f);
    mixer.Expect(music);
    // Expected but never started, so it shows that waiting depends on having a voice and not on
    // Expect alone.
    mixer.Expect(other);
    const Mixer::VoiceId tune = mixer.Start(music, 1, true, false);
    EXPECT_NE(tune, Mixer::kNoVoice);
    EXPECT_TRUE(mixer.HasVoiceWaitingFor(music));
    EXPECT_FALSE(mixer.HasVoiceWaitingFor(other));
    mixer.HoldStarts(true);
    mixer.HoldStarts(false);  // letting go of held starts does not start it
    EXPECT_TRUE(mixer.HasVoiceWaitingFor(music));

    // Beep is called directly here, not through the recording function, so the list stays empty
    // unless the mixer makes a clip itself.
    mixer.Give(music, Beep(music));
    EXPECT_FALSE(mixer.HasVoiceWaitingFor(music));
    mixer.Give(other, std::nullopt);  // refused: silent from then on
    EXPECT_EQ(mixer.Start(other, 1, true, false), Mixer::kNoVoice);
    EXPECT_TRUE(made.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_GT(LoudSamplesWritten(), 100) << "the tune plays once its samples are given";
}

// Needs no mixer and no device: both functions under test are static. They take no store argument
// either, so the store built here has to be alive while they run.
TEST_F(OpenALMixerTest, SynthesisesAClipFromItsRecipeInTheSoundManifest) {
  MemoryContentSource content;
  // Two entries are faulty on purpose: one names a wave that does not exist, the other gives its
  // length as text.
  content.Add("sounds.json", R"({
    "Sounds/Click": { "length": 0.1, "voices": [ { "wave": "sine", "freq": 880, "hold": 0.05 } ] },
    "Sounds/Broken": { "length": 0.1, "voices": [ { "wave": "kazoo" } ] },
    "Music/Loop": { "length": 0.5, "loop": true, "voices": [ { "wave": "sine", "freq": 440, "hold": 0.5 } ] },
    "Music/Odd": { "length": "long", "loop": true } })");
  ResourceStore store(content);
  const std::optional<PcmSound> click = OpenALMixer::Synthesise(AudioClip("Sounds/Click", 0.1f));
  // The last log line explains a failure; the check for an empty log keeps back() from being
  // called on nothing.
  ASSERT_TRUE(click) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
  EXPECT_EQ(click->channels, 1);
  // With one channel, samples divided by rate is the length in seconds.
  EXPECT_NEAR(static_cast<double>(click->samples.size()) / click->sampleRate, 0.1, 0.01);

  EXPECT_FALSE(OpenALMixer::Synthesise(AudioClip("Sounds/Broken", 0.1f)));
  EXPECT_TRUE(Log::Contains("Sounds/Broken"));
  EXPECT_FALSE(OpenALMixer::Synthesise(AudioClip("Sounds/Unknown", 0.1f)));

  // The click and the broken entry are not marked as loops, and the odd one has no usable length,
  // which leaves one clip.
  const std::vector<AudioClip> loops = OpenALMixer::Loops();
  ASSERT_EQ(loops.size(), 1u) << "the music, and only a loop with a length";
  EXPECT_EQ(loops[0].name(), "Music/Loop");
}
}  // namespace
#endif
