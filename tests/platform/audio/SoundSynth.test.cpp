/*
 * Renders recipes, given as JSON, into samples and measures the result: its length, loudness,
 * pitch and the spread of its power over the frequencies. Most tests wrap one voice with Tone,
 * render it through Rendered, which also demands that no error came back, and then compare peaks
 * or count zero crossings in stretches of the clip. Others compare two renderings sample by
 * sample, to show that a recipe is repeatable, can be made in parts and loops without a seam. The
 * last test applies such checks to the game's own sound file.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tools/sound-picture/FrequencyPower.h"

namespace {
using nlohmann::json;
constexpr int kRate = SoundSynth::kSampleRate;

std::vector<float> Rendered(const json& recipe) {
  SoundSynth::Result result = SoundSynth::Render(recipe);
  // A non-fatal check, since ASSERT cannot be used in a function that returns a value. After an
  // error the caller goes on with whatever samples came back.
  EXPECT_EQ(result.error, "") << recipe.dump();
  return result.samples;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Upward zero crossings a second: the pitch of a plain wave.
double Pitch(const std::vector<float>& samples) {
  int crossings = 0;
  // Each step from negative to non-negative adds one, so a plain wave counts once per cycle: 300
  // Hz over one second gives about 300.
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return crossings * double(kRate) / samples.size();
}

json Tone(const json& voice, double length = 1.0) { return {{"length", length}, {"voices", json::array({voice})}}; }

// The share of the power of `n` samples from `first` that lies in the bins
// `counts` picks (by their Hz).
template <typename Counts>
double PowerShare(const std::vector<float>& samples, std::size_t first, std::size_t n, Counts counts) {
  // The caller must make sure that first + n stays within the samples, as nothing is checked here.
  const std::vector<double> power = FrequencyPower::Power(samples.data() + first, n);
  double picked = 0, total = 0;
  for (std::size_t bin = 0; bin < power.size(); ++bin) {
    total += power[bin];
    // Bin number times rate over window length is the bin's frequency in Hz.
    if (counts(bin * double(kRate) / n)) picked += power[bin];
  }
  return picked / total;
}

TEST(SoundSynthTest, LastsItsLengthAndStaysSilentOutsideItsVoices) {
  // The voice sounds from 0.1 s to 0.4 s: 0.2 s held and 0.1 s of release. The stretches checked
  // below lie before it, inside the hold and just after it.
  auto samples = Rendered(Tone({{"wave", "square"}, {"freq", 440}, {"at", 0.1}, {"hold", 0.2}, {"release", 0.1}}, 0.5));
  ASSERT_EQ(samples.size(), std::size_t(std::lround(0.5 * kRate)));
  auto loudest = [&](double from, double to) {
    return Peak({samples.begin() + std::lround(from * kRate), samples.begin() + std::lround(to * kRate)});
  };
  EXPECT_EQ(loudest(0, 0.1), 0);
  EXPECT_GT(loudest(0.15, 0.3), 0.9f);
  EXPECT_EQ(loudest(0.401, 0.5), 0);
}

TEST(SoundSynthTest, NotesAndFrequenciesSoundAtTheirPitch) {
  struct Case {
    json voice;
    double hz;
  } cases[] = {
      {{{"wave", "sine"}, {"freq", 300}, {"hold", 1}, {"release", 0}}, 300},
      {{{"wave", "sine"}, {"notes", "A4"}, {"release", 0}}, 440},
      {{{"wave", "triangle"}, {"notes", "C5"}, {"release", 0}}, 523.25},
      {{{"wave", "sine"}, {"notes", "F#3"}, {"release", 0}}, 185.0},
      {{{"wave", "saw"}, {"notes", "Bb2"}, {"release", 0}}, 116.54},
      {{{"wave", "sine"}, {"notes", "A3"}, {"transpose", 12}, {"release", 0}}, 220},  // transposes from the 2nd round
  };
  for (const Case& c : cases) {
    json recipe = Tone(c.voice);
    // At 60 beats a minute and one beat a step, a single note fills the whole second of the clip,
    // so the crossings counted are all its own.
    if (c.voice.contains("notes")) recipe.update({{"tempo", 60}, {"stepBeats", 1}});
    EXPECT_NEAR(Pitch(Rendered(recipe)), c.hz, 2.0) << c.voice.dump();
  }
}

TEST(SoundSynthTest, RepeatsStepUpByTheirTranspose) {
  // Two rounds of half a second each. Twelve semitones are an octave, so the second round sounds
  // at twice 200 Hz.
  auto samples = Rendered(Tone(
      {{"wave", "sine"}, {"freq", 200}, {"hold", 0.5}, {"release", 0}, {"repeat", 2}, {"every", 0.5}, {"transpose", 12}}));
  const std::size_t half = samples.size() / 2;
  EXPECT_NEAR(Pitch({samples.begin(), samples.begin() + half}), 200, 3);
  EXPECT_NEAR(Pitch({samples.begin() + half, samples.end()}), 400, 3);
}

TEST(SoundSynthTest, TheSameRecipeGivesTheSameSamples) {
  // Covers the noise and pluck waves, fixed and gliding frequencies, and an echo, so that hidden
  // state carried from one rendering to the next would show up.
  const json recipe = {{"length", 0.6},
                       {"echo", {{"delay", 0.1}}},
                       {"voices", {{{"wave", "noise"}, {"freq", json::array({400, 5000})}, {"hold", 0.2}},
                                   {{"wave", "noise"}, {"freq", 3000}, {"hold", 0.2}},
                                   {{"wave", "pluck"}, {"freq", json::array({300, 450})}, {"hold", 0.2}},
                                   {{"wave", "bell"}, {"freq", 900}, {"hold", 0.2}, {"release", 0.3}}}}};
  const auto first = Rendered(recipe);
  EXPECT_EQ(first, Rendered(recipe));
  // Two silent clips would be equal too, so the clip must also be audible.
  EXPECT_GT(Peak(first), 0.05f);
}

// The game's menu tune, made a note at a time, is the tune made at once;
// a refused recipe says why either way.
TEST(SoundSynthTest, MadeBitByBitItIsTheSameAsMadeAtOnce) {
  std::ifstream file(TIDY_SOURCE_DIR "/content/sounds.json");
  const json recipe = json::parse(file, nullptr, false)["Music/Menu"];
  SoundSynth::Rendering rendering(recipe);
  // Starts at 1 because the call that returns true and ends the loop is not counted in it. A
  // budget of 0 asks for the smallest part each time.
  int parts = 1;
  while (!rendering.Continue(0)) ++parts;
  // Shows that the work really was split, without which the comparison below would prove nothing.
  EXPECT_GT(parts, 50);
  EXPECT_EQ(rendering.Finish().samples, Rendered(recipe));

  const json refused = Tone({{"wave", "organ"}, {"freq", 440}, {"hold", 0.1}});
  SoundSynth::Rendering broken(refused);
  // A refused recipe has nothing to render, so the very first call reports that it is done.
  EXPECT_TRUE(broken.Continue(1));
  EXPECT_EQ(broken.Finish().error, SoundSynth::Render(refused).error);
  EXPECT_NE(SoundSynth::Render(refused).error, "");
}

// A high note has no partial above what the rate can hold: nothing folds back
// between the harmonics (or, for the pad, its two copies a few cents apart).
TEST(SoundSynthTest, HighNotesHaveNothingBetweenTheirHarmonics) {
  struct Case {
    json voice;
    double hz;
  } cases[] = {
      {{{"wave", "square"}}, 3520},
      {{{"wave", "square"}, {"duty", 0.25}}, 2637},
      {{{"wave", "saw"}}, 2000},
      {{{"wave", "triangle"}}, 4186},
      {{{"wave", "pluck"}}, 2093},
      {{{"wave", "pad"}}, 2093},
  };
  constexpr std::size_t kWindow = 8192;
  for (const Case& c : cases) {
    json voice = c.voice;
    // The table gives only what differs between the waves; frequency and timing are added here,
    // the same for all.
    voice.update({{"freq", c.hz}, {"hold", 0.5}, {"release", 0.01}});
    const auto samples = Rendered(Tone(voice, 0.6));
    // Begins 50 ms into the clip, so that the spread of frequencies at the note's start is left
    // out.
    const double folded = PowerShare(samples, kRate / 20, kWindow, [&](double hz) {
      // Finds the closest harmonic, never below the first, so power under the fundamental counts
      // as folded too. For 3520 Hz, a bin at 8000 Hz is nearest to the second harmonic, 7040, and
      // 960 Hz away from it.
      const double nearest = std::max(1.0, std::round(hz / c.hz)) * c.hz;
      // Allows ten bins for the leakage of the window, or 0.6 % of the harmonic where that is
      // more, which leaves room for the pad's detuned copies.
      return std::abs(hz - nearest) > std::max(10.0 * kRate / kWindow, 0.006 * nearest);
    });
    EXPECT_LT(folded, 1e-6) << voice.dump();
  }
}

// Asked to start and stop at once, a note still fades in and out: no burst
// of high frequencies (a click) where it starts or ends, for partials that
// all lie far below them.
TEST(SoundSynthTest, NotesStartAndEndWithoutAClick) {
  constexpr std::size_t kWindow = 1024;
  for (const char* wave : {"sine", "square", "pluck", "bell", "mallet", "pad"}) {
    const json voice = {{"wave", wave}, {"freq", 130.81}, {"duty", 0.25}, {"at", 0.1}, {"hold", 0.3}, {"attack", 0}, {"release", 0}};
    const auto samples = Rendered(Tone(voice, 0.5));
    // The note starts at 0.1 s and, held for 0.3 s with no release, ends at 0.4 s.
    for (double edge : {0.1, 0.4}) {
      // The window is centred on the edge, half before it and half after, so a sudden jump there
      // would spread its power above 12 kHz.
      const double high = PowerShare(samples, std::lround(edge * kRate) - kWindow / 2, kWindow, [](double hz) { return hz > 12000; });
      EXPECT_LT(high, 1e-7) << wave << " at " << edge << " s";
    }
  }
}

TEST(SoundSynthTest, AnEchoRepeatsTheMixFainterEachTimeAndFadesByTheEnd) {
  const json recipe = {{"length", 1.0},
                       {"echo", {{"delay", 0.25}, {"feedback", 0.5}, {"level", 0.6}}},
                       {"voices", {{{"wave", "sine"}, {"freq", 300}, {"hold", 0.1}, {"release", 0.02}}}}};
  const auto samples = Rendered(recipe);
  auto loudest = [&](double from) {
    // 0.12 s is the whole note, 0.1 s held and 0.02 s of release, so each stretch holds exactly
    // one repeat.
    return Peak({samples.begin() + std::lround(from * kRate), samples.begin() + std::lround((from + 0.12) * kRate)});
  };
  const float dry = loudest(0), first = loudest(0.25), second = loudest(0.5), third = loudest(0.75);
  // Level sets the first echo and feedback each later one: 0.6, 0.3 and 0.15 of the dry note.
  EXPECT_NEAR(first / dry, 0.6, 0.05);
  EXPECT_NEAR(second / first, 0.5, 0.05);
  EXPECT_NEAR(third / second, 0.5, 0.05);
  // This stretch runs from 0.13 s, just after the note ends, to 0.25 s, where the first echo
  // begins.
  EXPECT_EQ(loudest(0.13), 0) << "nothing between the echoes";
  EXPECT_LT(std::abs(samples.back()), 1e-3f) << "the echoes fade out by the clip's end";
}

TEST(SoundSynthTest, ALoudMixIsScaledDownWholeRatherThanClipped) {
  const json voice = {{"wave", "sine"}, {"freq", 220}, {"hold", 0.5}, {"release", 0}};
  // Three identical voices add up to three times the height of one, well over full scale before
  // they are brought down.
  const auto loud = Rendered({{"length", 0.5}, {"voices", {voice, voice, voice}}});
  const auto quiet = Rendered(Tone(voice, 0.5));
  EXPECT_LE(Peak(loud), 1.0f);
  EXPECT_GT(Peak(loud), 0.99f);
  // The same shape: nothing flattened at the top.
  for (std::size_t i = 0; i < loud.size(); i += 97) EXPECT_NEAR(loud[i], quiet[i], 1e-4) << i;
}

TEST(SoundSynthTest, ALoopPlayedTwiceIsOneContinuousPerformance) {
  // The last note and the echoes ring past the end; in a loop they sound over the start.
  auto loop = [](int rounds) {
    // At 240 beats a minute a step lasts 0.25 s, so the four notes fill one second. The noise
    // pattern has two steps, 0.5 s, and so needs twice as many repeats to fill the same loop.
    return json{{"length", 1.0 * rounds}, {"loop", true}, {"tempo", 240}, {"stepBeats", 1},
                {"echo", {{"delay", 0.3}, {"feedback", 0.5}}},
                {"voices", {{{"wave", "triangle"}, {"notes", "C4 E4 G4 C5"}, {"release", 0.2}, {"repeat", rounds}},
                            {{"wave", "noise"}, {"notes", "- C8"}, {"release", 0.05}, {"repeat", 2 * rounds}}}}};
  };
  const auto once = Rendered(loop(1));
  const auto twice = Rendered(loop(2));
  ASSERT_EQ(twice.size(), 2 * once.size());
  // Taking the index modulo the shorter clip lays it end to end over the longer one. ASSERT stops
  // at the first difference instead of reporting thousands.
  for (std::size_t i = 0; i < twice.size(); ++i) ASSERT_NEAR(twice[i], once[i % once.size()], 1e-5) << i;
}

TEST(SoundSynthTest, FaultyRecipesAreRefusedNamingTheKey) {
  // Complete in itself, but used below in a clip without tempo and stepBeats, which notes need to
  // get their length.
  const json note = {{"wave", "sine"}, {"notes", "C4"}};
  struct Case {
    json recipe;
    std::string error;
  } cases[] = {
      {{{"voices", {{{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}}}}}, "length: missing"},
      {Tone({{"wave", "organ"}, {"freq", 440}, {"hold", 0.1}}),
       "voices[0].wave: expected sine, triangle, square, saw, noise, pluck, bell, mallet or pad"},
      {Tone({{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}, {"relase", 0.1}}), "voices[0].relase: unknown key"},
      {Tone({{"wave", "sine"}, {"freq", "high"}, {"hold", 0.1}}), "voices[0].freq: expected Hz or [from, to]"},
      {Tone({{"wave", "sine"}, {"freq", 440}}), "voices[0].hold: missing"},
      {Tone({{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}, {"gain", 2}}), "voices[0].gain: expected a number from 0 to 1"},
      {Tone({{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}, {"repeat", 3}}), "voices[0].every: missing"},
      {Tone({{"wave", "sine"}, {"freq", 440}, {"hold", 0.9}, {"release", 0.2}}),
       "voices[0]: still sounds at 1.1 s, after the clip's length"},
      {Tone(note), "voices[0]: notes need the clip's tempo and stepBeats"},
      {{{"length", 1}, {"tempo", 60}, {"stepBeats", 0.25}, {"voices", {{{"wave", "sine"}, {"notes", "C4 H4"}}}}},
       "voices[0].notes: 'H4' is neither a note (C4, F#3, Bb5) nor a rest (-)"},
      {{{"length", 1}, {"tempo", 60}, {"stepBeats", 0.25}, {"voices", {{{"wave", "sine"}, {"notes", "C4:x"}}}}},
       "voices[0].notes: 'C4:x': expected a step count after ':'"},
      {{{"length", 2}, {"loop", true}, {"tempo", 60}, {"stepBeats", 0.5}, {"voices", {{{"wave", "sine"}, {"notes", "C4 D4 E4"}}}}},
       "voices[0].notes: the pattern lasts 1.5 s, the loop 2 s"},
      {{{"length", 1}, {"voices", json::array()}}, "voices: expected a list of voices"},
      {{{"length", 1}, {"voices", {{{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}}}}, {"reverb", true}}, "reverb: unknown key"},
      {{{"length", 1}, {"voices", {{{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}}}}, {"echo", {{"delay", 5}}}},
       "echo.delay: expected a number from 0.01 to 2"},
      {{{"length", 1}, {"voices", {{{"wave", "sine"}, {"freq", 440}, {"hold", 0.1}}}}, {"echo", {{"wet", 1}}}},
       "echo.wet: unknown key"},
  };
  for (const Case& c : cases) {
    SoundSynth::Result result = SoundSynth::Render(c.recipe);
    // The full text is compared, because it has to lead the writer of a recipe to the voice and
    // key at fault.
    EXPECT_EQ(result.error, c.error) << c.recipe.dump();
    // A refusal must not hand out a partly made clip.
    EXPECT_TRUE(result.samples.empty());
  }
}

TEST(SoundSynthTest, SixteenBitSamplesUseTheFullScale) {
  // Full scale is 32767 on both sides, so -1 gives -32767. Half of it, 16383.5, rounds to 16384,
  // and 1.5 is held at the maximum.
  EXPECT_EQ(SoundSynth::ToPcm16({0.0f, 1.0f, -1.0f, 0.5f, 1.5f}), (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767}));
}

// Every sound of the game renders, lasts the length its clip reports, is
// heard, and, when it is music, is a minute long at least and loops seamlessly.
TEST(SoundSynthTest, TheGamesSoundsRenderFromTheirRecipes) {
  std::ifstream file(TIDY_SOURCE_DIR "/content/sounds.json");
  // Parsing without exceptions turns a malformed file into a value that is no object, which the
  // next check catches.
  const json sounds = json::parse(file, nullptr, false);
  ASSERT_TRUE(sounds.is_object());
  for (const auto& [path, recipe] : sounds.items()) {
    SCOPED_TRACE(path);
    const auto samples = Rendered(recipe);
    EXPECT_EQ(samples.size(), std::size_t(std::lround(recipe["length"].get<double>() * kRate)));
    EXPECT_GT(Peak(samples), 0.2f);
    EXPECT_LE(Peak(samples), 1.0f);
    if (recipe.value("loop", false)) {
      EXPECT_GE(recipe["length"].get<double>(), 60) << "a tune a player hears round and round";
      json twice = recipe;
      // Length and repeats must double together, since a loop's patterns have to fill it exactly.
      // A voice without a repeat counts as 1 and becomes 2.
      twice["length"] = 2 * recipe["length"].get<double>();
      for (json& voice : twice["voices"]) voice["repeat"] = 2 * voice.value("repeat", 1);
      const auto longer = Rendered(twice);
      ASSERT_EQ(longer.size(), 2 * samples.size());
      std::size_t differing = 0;
      // Counts the samples that are off by more than 1e-4 and checks the sum once, so a bad seam
      // gives one failure and not one for every sample.
      for (std::size_t i = 0; i < longer.size(); ++i) differing += std::abs(longer[i] - samples[i % samples.size()]) > 1e-4f;
      EXPECT_EQ(differing, 0u);
    }
  }
}
}  // namespace
