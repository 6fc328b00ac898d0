#pragma once
// Makes the game's sounds from the recipes in "sounds.json", so the web game
// downloads a few lines of JSON in place of audio files. An audio backend
// renders a clip's recipe (the manifest entry of its path) the first time the
// clip plays and keeps the samples.
//
// A recipe is the clip's entry: its "length" in seconds (the length AudioClip
// reads too), an optional "volume" (default 1), "loop": true for music that is
// played round and round, and its "voices", mixed together:
//
//   "Sounds/Error": { "length": 0.4, "voices": [
//       { "wave": "mallet", "freq": [233, 220], "hold": 0.1, "release": 0.06, "repeat": 2, "every": 0.17 } ] }
//
// A voice: "wave" sine, triangle, square, saw, noise, or one of the soft
// voices pluck, bell, mallet and pad (SynthOscillator has what each is; every
// wave is band-limited); "freq" in Hz, a number or [from, to] for a glide
// over the voice (for noise, the cut-off of its low-pass filter); "gain"
// (default 1); "duty" of a square (default 0.5); "attack" (default 0.005 s),
// then "hold" seconds at full level counted from the start, then "release"
// (default 0.05 s) down to silence; a note fades in and out over 3 ms at
// least (a shorter release comes out of the hold), as a sudden start or stop
// clicks; "at" (default 0) its start; "repeat" times (default 1) every
// "every" seconds, each time "transpose" semitones higher (default 0).
//
// A voice with "notes" plays a pattern instead (the clip then gives "tempo" in
// beats a minute and "stepBeats", the beats one step lasts): tokens separated
// by spaces, a note ("C4", "F#3", "Bb5"; A4 is 440 Hz) or a rest "-", each
// optionally ":N" steps long; "|" marks bars and is skipped. A note holds for
// "gate" (default 1) of its length, then releases; "repeat" plays the pattern
// that many times back to back. The voice's other keys work as above; a noise
// voice's notes name its cut-off.
//
// Every voice of a one-shot clip must be silent by the clip's end. In a loop,
// each voice's pattern (times its repeats) lasts exactly the clip's length,
// and what rings past the end is mixed into the start, so the loop played back
// to back sounds like one continuous performance. An optional "echo":
// { "delay": 0.3, "feedback": 0.3, "level": 0.25 } (SynthEcho) gives the mix a
// light echo, round the loop too. A mix louder than full scale
// is scaled down as a whole rather than clipped. Noise is our own generator,
// so a recipe always gives the same samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;

  struct Result {
    std::vector<float> samples;  // mono, kSampleRate, within [-1, 1]; empty on an error
    std::string error;           // names the key at fault, "voices[1].wave: ..."
  };

  static Result Render(const nlohmann::json& recipe);

  // A recipe made a sounding (a note or a hit) at a time, so that making a
  // piece of music need not hold up a frame on a slow phone.
  class Rendering {
   public:
    explicit Rendering(const nlohmann::json& recipe);
    ~Rendering();
    Rendering(Rendering&&) noexcept;
    Rendering& operator=(Rendering&&) noexcept;

    // Works for about `seconds` of real time, one step at least (a sounding
    // mixed, or a share of the whole scaled); true once the samples are made
    // (or the recipe was refused).
    bool Continue(double seconds);
    // The samples, making what is left first, or the recipe's error.
    Result Finish();

   private:
    struct Work;
    std::unique_ptr<Work> work_;
  };
  // Full scale is 32767; what OpenAL's 16-bit mono buffers take.
  static std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);
};
