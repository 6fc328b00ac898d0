/*
 * Turns a JSON recipe into one buffer of float samples. Reading comes first and checks the whole
 * recipe, laying every note and repeat out as a flat list of soundings per voice. Rendering then
 * adds the soundings into the buffer, runs the echo over it, finds the peak and scales to the
 * clip's volume, in that order. The work is cut into bounded steps that keep their place, so
 * Continue can spread it over many calls, while Finish runs what is left at once.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/audio/SynthEcho.h"
#include "platform/audio/SynthOscillator.h"

namespace {
using nlohmann::json;

constexpr double kRate = SoundSynth::kSampleRate;
// Times may be off by this much from a whole sample or a pattern's end.
constexpr double kHalfSample = 0.5 / kRate;
constexpr double kLoopTolerance = 0.001;
// The shortest a note may fade in or out: a sudden start or stop clicks.
constexpr double kShortestRamp = 0.003;

using Wave = SynthOscillator::Wave;

// One sounding of a voice: a note of a pattern, or a repeat of an effect.
struct Sounding {
  double start = 0;
  // Seconds until the release begins. The release comes on top, so a sounding lasts hold plus the
  // voice's release.
  double hold = 0;
  // The same as toHz for a note of a pattern; an effect may give two different pitches.
  double fromHz = 0;
  double toHz = 0;
};

// One entry of the recipe's voices after reading. Its soundings share the wave, gain and envelope
// and differ in time and pitch.
struct Voice {
  Wave wave = Wave::Sine;
  double gain = 1;
  double duty = 0.5;
  double attack = 0.005;
  double release = 0.05;
  std::vector<Sounding> soundings;
};

// Reads a recipe, remembering the first fault with the key it concerns.
struct RecipeReader {
  std::string error;

  // Returns false so that a caller can report and leave in one statement. Later faults do not
  // replace the first, so several values may be read in a row and checked together afterwards.
  bool Fail(const std::string& key, const std::string& message) {
    if (error.empty()) error = key.empty() ? message : key + ": " + message;
    return false;
  }

  // A number at `key` (or `fallback` when absent) within [min, max].
  std::optional<double> Number(const json& object, const std::string& where, const char* key, std::optional<double> fallback,
                               double min, double max) {
    const std::string name = where + key;
    if (!object.contains(key)) {
      if (!fallback) Fail(name, "missing");
      return fallback;
    }
    const json& value = object[key];
    // A value that is not a number becomes NaN, which fails both comparisons below and so gets the
    // same message as one out of range.
    const double n = value.is_number() ? value.get<double>() : std::nan("");
    if (n >= min && n <= max) return n;
    Fail(name, "expected a number from " + Text(min) + " to " + Text(max));
    return std::nullopt;
  }

  // Whole numbers are written without a decimal point, 600 rather than 600.0; others as JSON
  // writes them.
  static std::string Text(double n) {
    if (n == std::floor(n) && std::abs(n) < 1e9) return std::to_string(static_cast<long>(n));
    return json(n).dump();
  }
};

// A key outside these lists is refused, so a misspelt one is reported instead of ignored. A new
// key has to be added here as well as read.
constexpr std::array<std::string_view, 13> kVoiceKeys = {"wave",   "freq",  "gain",      "duty",  "attack",
                                                         "hold",   "release", "at",      "repeat", "every",
                                                         "transpose", "notes", "gate"};
constexpr std::array<std::string_view, 7> kRecipeKeys = {"length", "volume",    "loop",  "tempo",
                                                         "stepBeats", "voices", "echo"};
constexpr std::array<std::string_view, 3> kEchoKeys = {"delay", "feedback", "level"};

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Equal temperament from note 69 at 440 Hz: 12 notes up doubles the pitch, so 81 gives 880 Hz.
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "C4", "F#3", "Bb5": the MIDI note number, or nothing.
std::optional<int> ParseNote(std::string_view text) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  // Semitones above the C of the same octave. An accidental may push this outside 0 to 11, which
  // still works out: Cb4 is 60 - 1 = 59, the same note as B3.
  int semitone = kSemitone[text[0] - 'A'];
  std::size_t i = 1;
  if (text[i] == '#' || text[i] == 'b') semitone += text[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must remain. The length is tested first, so "C#" is refused before
  // reading past its end.
  if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  // C4 gives 12 * (4 + 1) + 0 = 60.
  return 12 * (text[i] - '0' + 1) + semitone;
}

// The tokens are views into the text, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end > i) tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

struct Pattern {
  struct Step {
    std::optional<int> midi;  // a rest when empty
    int start = 0;
    int steps = 1;
  };
  std::vector<Step> notes;
  int steps = 0;
};

// Lays the tokens end to end, counting time in steps. "C4:2 - | E4" gives C4 at step 0 for two
// steps, a rest at 2 and E4 at 3, four steps in all; the bar sign takes no time.
bool ParsePattern(std::string_view text, Pattern& pattern, RecipeReader& reader, const std::string& where) {
  for (std::string_view token : Tokens(text)) {
    if (token == "|") continue;
    Pattern::Step step;
    const std::size_t colon = token.find(':');
    const std::string_view head = token.substr(0, colon);
    if (colon != std::string_view::npos) {
      const std::string_view count = token.substr(colon + 1);
      step.steps = 0;
      // Once the count has reached 1000, a further digit turns it to -1: "C4:9999" passes and
      // "C4:12345" is refused.
      for (char c : count) step.steps = c >= '0' && c <= '9' && step.steps < 1000 ? step.steps * 10 + (c - '0') : -1;
      if (count.empty() || step.steps <= 0)
        return reader.Fail(where, "'" + std::string(token) + "': expected a step count after ':'");
    }
    if (head != "-") {
      step.midi = ParseNote(head);
      if (!step.midi) return reader.Fail(where, "'" + std::string(token) + "' is neither a note (C4, F#3, Bb5) nor a rest (-)");
    }
    step.start = pattern.steps;
    pattern.steps += step.steps;
    pattern.notes.push_back(step);
  }
  // Text without a single step is refused. Rests alone pass: they take time but add no soundings.
  if (pattern.steps == 0) return reader.Fail(where, "no notes");
  return true;
}

// What the voices need to know of the whole clip, settled before the first voice is read.
struct Timing {
  double length = 0;
  bool loop = false;
  std::optional<double> stepSeconds;  // when the recipe has a tempo
};

// Fills the voice from its entry, or returns false with the fault in the reader. A voice either
// plays a pattern of notes or repeats one effect, and both end up as soundings.
bool ReadVoice(const json& spec, const std::string& where, const Timing& timing, Voice& voice, RecipeReader& reader) {
  if (!spec.is_object()) return reader.Fail(where, "expected { \"wave\": ..., ... }");
  for (const auto& [key, value] : spec.items())
    if (!Known(kVoiceKeys, key)) return reader.Fail(where + "." + key, "unknown key");
  const std::string at = where + ".";

  const json wave = spec.value("wave", json());
  const auto& names = SynthOscillator::kWaveNames;
  const auto name = wave.is_string() ? std::find(names.begin(), names.end(), wave.get<std::string>()) : names.end();
  if (name == names.end())
    return reader.Fail(at + "wave", "expected sine, triangle, square, saw, noise, pluck, bell, mallet or pad");
  // The position in the list of names becomes the enum value, so the names and Wave must keep the
  // same order.
  voice.wave = static_cast<Wave>(name - names.begin());

  auto gain = reader.Number(spec, at, "gain", 1.0, 0, 1);
  auto duty = reader.Number(spec, at, "duty", 0.5, 0.01, 0.99);
  auto attack = reader.Number(spec, at, "attack", 0.005, 0, 10);
  auto release = reader.Number(spec, at, "release", 0.05, 0, 10);
  auto start = reader.Number(spec, at, "at", 0.0, 0, timing.length);
  auto repeat = reader.Number(spec, at, "repeat", 1.0, 1, 1000);
  auto transpose = reader.Number(spec, at, "transpose", 0.0, -48, 48);
  if (!gain || !duty || !attack || !release || !start || !repeat || !transpose) return false;
  if (*repeat != std::floor(*repeat)) return reader.Fail(at + "repeat", "expected a whole number");
  voice.gain = *gain;
  voice.duty = *duty;
  voice.attack = *attack;
  voice.release = *release;
  const int repeats = static_cast<int>(*repeat);
  // Each repeat moves by transpose semitones more than the one before: with 12, the second round
  // sounds at twice the pitch and the third at four times.
  auto shift = [&](int round) { return std::pow(2.0, round * *transpose / 12.0); };

  if (spec.contains("notes")) {
    if (spec.contains("freq") || spec.contains("hold") || spec.contains("every"))
      return reader.Fail(where, "a voice with notes takes no freq, hold or every");
    if (!spec["notes"].is_string()) return reader.Fail(at + "notes", "expected a text of notes");
    if (!timing.stepSeconds) return reader.Fail(where, "notes need the clip's tempo and stepBeats");
    auto gate = reader.Number(spec, at, "gate", 1.0, 0.01, 1);
    Pattern pattern;
    if (!gate || !ParsePattern(spec["notes"].get<std::string>(), pattern, reader, at + "notes")) return false;
    const double step = *timing.stepSeconds;
    const double patternSeconds = pattern.steps * step;
    // In a loop the pattern must end where the clip does, or each round would leave a gap or run
    // over the next. With steps of 0.25 s, 16 steps repeated twice last 8 s, which fits a loop of
    // 8 s.
    if (timing.loop && std::abs(*start + patternSeconds * repeats - timing.length) > kLoopTolerance)
      return reader.Fail(at + "notes", "the pattern lasts " + RecipeReader::Text(*start + patternSeconds * repeats) +
                                           " s, the loop " + RecipeReader::Text(timing.length) + " s");
    for (int round = 0; round < repeats; ++round)
      for (const Pattern::Step& note : pattern.notes)
        if (note.midi) {
          const double hz = NoteHz(*note.midi) * shift(round);
          // The gate shortens the hold but not the spacing: at 0.5, a note of two 0.25 s steps
          // holds for 0.25 s and the next note still starts 0.5 s after it.
          voice.soundings.push_back(
              {*start + round * patternSeconds + note.start * step, *gate * note.steps * step, hz, hz});
        }
  } else {
    double from = 0, to = 0;
    const json freq = spec.value("freq", json());
    if (freq.is_number()) {
      from = to = freq.get<double>();
    } else if (freq.is_array() && freq.size() == 2 && freq[0].is_number() && freq[1].is_number()) {
      from = freq[0].get<double>();
      to = freq[1].get<double>();
    } else {
      return reader.Fail(at + "freq", "expected Hz or [from, to]");
    }
    // Half the sample rate is the highest pitch that samples can carry.
    if (!(from >= 20 && to >= 20 && from <= kRate / 2 && to <= kRate / 2))
      return reader.Fail(at + "freq", "expected 20 to " + RecipeReader::Text(kRate / 2) + " Hz");
    auto hold = reader.Number(spec, at, "hold", std::nullopt, 0, timing.length);
    // The spacing is required once there is more than one repeat. From 0.1 s, three repeats every
    // 0.2 s start at 0.1, 0.3 and 0.5 s.
    auto every = reader.Number(spec, at, "every", repeats > 1 ? std::nullopt : std::optional(0.0), 0, timing.length);
    if (!hold || !every) return false;
    for (int round = 0; round < repeats; ++round)
      voice.soundings.push_back({*start + round * *every, *hold, from * shift(round), to * shift(round)});
  }

  // A note asked to start or stop at once still fades, within the same time.
  voice.attack = std::max(voice.attack, kShortestRamp);
  if (voice.release < kShortestRamp) {
    // What the release gains, the hold loses: a hold of 0.1 s with no release becomes 0.097 s plus
    // 0.003 s. A hold too short to give that much stops at 0.
    for (Sounding& s : voice.soundings) s.hold = std::max(0.0, s.hold - (kShortestRamp - voice.release));
    voice.release = kShortestRamp;
  }
  // Checked after the ramps are adjusted, so it sees the final times. A loop is exempt because its
  // tails wrap round to the start; in other clips they would be cut off.
  if (!timing.loop) {
    double end = 0;
    for (const Sounding& s : voice.soundings) end = std::max(end, s.start + s.hold + voice.release);
    if (end > timing.length + kHalfSample)
      return reader.Fail(where, "still sounds at " + RecipeReader::Text(end) + " s, after the clip's length");
  }
  return true;
}

// Loudness from 0 to 1 at t seconds into a sounding: a straight rise over the attack, then full
// level, then a squared fall over the release, a quarter of the level at its midpoint. A hold
// shorter than the attack releases from the level reached: 0.005 s of a 0.01 s attack starts the
// fall at 0.5.
double Envelope(const Voice& voice, const Sounding& s, double t) {
  auto rising = [&](double at) { return voice.attack > 0 ? std::min(1.0, at / voice.attack) : 1.0; };
  if (t < s.hold) return rising(t);
  if (voice.release <= 0) return 0;
  const double r = 1.0 - (t - s.hold) / voice.release;
  return r > 0 ? rising(s.hold) * r * r : 0;
}

}  // namespace

// Everything a rendering keeps between steps: the recipe as read, the buffer, and a cursor for
// each stage so that the next step resumes where the last one stopped.
struct SoundSynth::Rendering::Work {
  std::string error;
  bool loop = false;
  double volume = 1;
  std::optional<SynthEcho::Settings> echoSettings;
  std::vector<Voice> voices;
  std::vector<float> mix;

  // False, with the error, for a recipe that cannot be made.
  bool Read(const nlohmann::json& recipe) {
    RecipeReader reader;
    auto fail = [&] {
      error = reader.error;
      return false;
    };
    auto refuse = [&](const std::string& key, const std::string& message) {
      reader.Fail(key, message);
      return fail();
    };
    if (!recipe.is_object()) return refuse("", "expected { \"length\": seconds, \"voices\": [...] }");
    for (const auto& [key, value] : recipe.items())
      if (!Known(kRecipeKeys, key)) return refuse(key, "unknown key");

    Timing timing;
    auto length = reader.Number(recipe, "", "length", std::nullopt, 1.0 / kRate, 600);
    auto clipVolume = reader.Number(recipe, "", "volume", 1.0, 0, 1);
    if (!length || !clipVolume) return fail();
    timing.length = *length;
    volume = *clipVolume;
    // The type is tested first because value() throws when the key holds another type.
    if (recipe.contains("loop") && !recipe["loop"].is_boolean()) return refuse("loop", "expected true or false");
    timing.loop = loop = recipe.value("loop", false);
    // Either key makes both required, since a step's length needs the two: 0.5 beats at tempo 120
    // is 0.5 * 60 / 120 = 0.25 s.
    if (recipe.contains("tempo") || recipe.contains("stepBeats")) {
      auto tempo = reader.Number(recipe, "", "tempo", std::nullopt, 1, 1000);
      auto stepBeats = reader.Number(recipe, "", "stepBeats", std::nullopt, 1.0 / 64, 64);
      if (!tempo || !stepBeats) return fail();
      timing.stepSeconds = *stepBeats * 60.0 / *tempo;
    }
    if (recipe.contains("echo")) {
      const json& echo = recipe["echo"];
      if (!echo.is_object()) return refuse("echo", "expected { \"delay\": seconds, \"feedback\": ..., \"level\": ... }");
      for (const auto& [key, value] : echo.items())
        if (!Known(kEchoKeys, key)) return refuse("echo." + key, "unknown key");
      const SynthEcho::Settings defaults;
      auto delay = reader.Number(echo, "echo.", "delay", defaults.delay, 0.01, 2);
      auto feedback = reader.Number(echo, "echo.", "feedback", defaults.feedback, 0, 0.9);
      auto level = reader.Number(echo, "echo.", "level", defaults.level, 0, 1);
      if (!delay || !feedback || !level) return fail();
      echoSettings = SynthEcho::Settings{*delay, *feedback, *level};
    }

    const json list = recipe.value("voices", json());
    if (!list.is_array() || list.empty()) return refuse("voices", "expected a list of voices");
    voices.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!ReadVoice(list[i], "voices[" + std::to_string(i) + "]", timing, voices[i], reader)) return fail();
    // The shortest length allowed is one sample, so the buffer is not empty and the wrap in
    // MixNext has no zero to divide by.
    mix.assign(static_cast<std::size_t>(std::lround(timing.length * kRate)), 0.0f);
    return true;
  }

  // Each step is a share of the work: a piece of music has millions of
  // samples, and a long note hundreds of thousands.
  static constexpr std::size_t kSamplesAStep = 16384;
  std::size_t voice = 0, sounding = 0;  // the next to mix
  // Kept across steps because it hands out its samples in sequence; a long note continues from
  // where it was.
  std::optional<SynthOscillator> playing;
  long played = 0;  // samples of the playing sounding
  std::optional<SynthEcho> echo;
  bool echoed = false;
  std::size_t scanned = 0, scaled = 0;
  // The loudest sample with the clip's volume already applied.
  double peak = 0;

  bool mixed() const { return voice >= voices.size(); }
  // An error counts as done, so loops that step until done also end for a refused recipe.
  bool done() const { return !error.empty() || (mixed() && echoed && scaled >= mix.size()); }

  // Does one share of the first unfinished stage. The scan must cover the whole buffer before
  // scaling starts, because one factor applies to the entire clip.
  void Step() {
    if (!mixed()) return MixNext();
    if (!echoed) {
      // Without an echo this step just passes the stage. Otherwise the first step creates the echo
      // and later ones continue it until it reports the end.
      if (!echoSettings) echoed = true;
      else if (!echo) echo.emplace(*echoSettings, kRate, loop, mix.size());
      else echoed = echo->Continue(mix, kSamplesAStep);
      return;
    }
    if (scanned < mix.size()) {
      const std::size_t end = std::min(scanned + kSamplesAStep, mix.size());
      for (; scanned < end; ++scanned) peak = std::max(peak, std::abs(double(mix[scanned])) * volume);
      return;
    }
    // A clip that would pass full scale is brought down to it; a quieter one is not raised. At
    // volume 0.8, a mixed peak of 2 counts as 1.6, so the factor is 0.5 and the peak lands on 1.
    const float scale = static_cast<float>(peak > 1 ? volume / peak : volume);
    const std::size_t end = std::min(scaled + kSamplesAStep, mix.size());
    for (; scaled < end; ++scaled) mix[scaled] = std::clamp(mix[scaled] * scale, -1.0f, 1.0f);
  }

  // Adds up to one share of the current sounding to the buffer, then moves on to the next sounding
  // or voice when it is finished.
  void MixNext() {
    const Voice& v = voices[voice];
    // A pattern of rests leaves a voice with no soundings.
    if (sounding >= v.soundings.size()) return NextVoice();
    const Sounding& s = v.soundings[sounding];
    const long count = std::lround((s.hold + v.release) * kRate);
    // Every sounding from the same seed: each hit of a noise drum is the
    // same hit, and a loop's rounds stay alike.
    if (!playing) playing.emplace(v.wave, v.duty, s.fromHz, s.toHz, count, kRate, static_cast<std::uint32_t>(voice + 1));
    const long total = static_cast<long>(mix.size());
    const long first = std::lround(s.start * kRate);
    const long end = std::min<long>(count, played + static_cast<long>(kSamplesAStep));
    long at = first + played;
    // In a loop a sounding runs on from the start of the buffer: with 100 samples in total, one of
    // 30 starting at 90 fills 90 to 99 and then 0 to 19. This also brings a start at the very end
    // back to 0.
    if (loop) at %= total;
    for (; played < end; ++played, ++at) {
      if (at >= total) {
        if (!loop) break;
        at = 0;
      }
      mix[at] += static_cast<float>(v.gain * Envelope(v, s, played / kRate) * playing->Next());
    }
    // The loop above stops early when a clip that does not loop runs out of buffer. The rest of
    // the sounding is dropped by counting it as played.
    if (played < end) played = count;
    if (played < count) return;
    playing.reset();
    played = 0;
    if (++sounding >= v.soundings.size()) NextVoice();
  }

  void NextVoice() {
    ++voice;
    sounding = 0;
  }
};

// A refused recipe may have left voices half read, so they are dropped; the error stays for Finish
// to return.
SoundSynth::Rendering::Rendering(const nlohmann::json& recipe) : work_(std::make_unique<Work>()) {
  if (!work_->Read(recipe)) work_->voices.clear();
}

// These are defaulted here, where Work is complete, as unique_ptr needs to destroy it. A rendering
// that was moved from has no work left and may be assigned or destroyed, not continued.
SoundSynth::Rendering::~Rendering() = default;
SoundSynth::Rendering::Rendering(Rendering&&) noexcept = default;
SoundSynth::Rendering& SoundSynth::Rendering::operator=(Rendering&&) noexcept = default;

// Runs at least one step even for 0 seconds, so repeated calls make progress. The clock is read
// between steps, so a call may overrun by one step. True also means a refused recipe; Finish tells
// which.
bool SoundSynth::Rendering::Continue(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    if (work_->done()) return true;
    work_->Step();
  } while (std::chrono::steady_clock::now() < until);
  return work_->done();
}

// Completes whatever Continue has not done. The samples are moved out, so it is to be called once.
SoundSynth::Result SoundSynth::Rendering::Finish() {
  Result result;
  if (!work_->error.empty()) {
    result.error = work_->error;
    return result;
  }
  while (!work_->done()) work_->Step();
  result.samples = std::move(work_->mix);
  return result;
}

SoundSynth::Result SoundSynth::Render(const nlohmann::json& recipe) { return Rendering(recipe).Finish(); }

std::vector<std::int16_t> SoundSynth::ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  // Rounded half away from zero, as lround does, without its call per
  // sample (a slow one in wasm).
  for (float s : samples) {
    const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    // The cast drops the fraction, so half is added away from zero first: -2.5 becomes -3. Full
    // scale gives 32767.5, cut to 32767, which still fits.
    pcm.push_back(static_cast<std::int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f)));
  }
  return pcm;
}
