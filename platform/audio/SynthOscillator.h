#pragma once
// One note of one synthesiser voice, a sample at a time: a sum of sine
// partials (each with its own level, phase and decay), or filtered noise.
// Partials that would lie above kHighestHz at the note's highest pitch are
// left out, so no wave folds back below the Nyquist frequency as a whine;
// the plain waves (triangle, square, saw) are their first kMaxHarmonics
// harmonics. The soft voices:
//   pluck  - harmonic, the higher harmonics dying away faster, as a string's;
//   bell   - a few inharmonic partials ringing long;
//   mallet - a wooden bar's partials (1 : 4 : 10), short;
//   pad    - soft harmonics in two copies a few cents apart, steady.
#include <array>
#include <cstdint>
#include <string_view>

class SynthOscillator {
 public:
  enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck, Bell, Mallet, Pad };
  static constexpr std::array<std::string_view, 9> kWaveNames = {"sine",  "triangle", "square", "saw", "noise",
                                                                 "pluck", "bell",     "mallet", "pad"};
  static constexpr int kMaxHarmonics = 64;
  static constexpr double kHighestHz = 19000;

  // A note gliding from `fromHz` to `toHz` over `samples` samples at
  // `sampleRate`; `duty` is a square's; a noise note's Hz are the cut-off of
  // its low-pass filter, its noise from `noiseSeed`.
  SynthOscillator(Wave wave, double duty, double fromHz, double toHz, long samples, double sampleRate,
                  std::uint32_t noiseSeed);

  double Next();

 private:
  struct Partial {
    double ratio, level, phase, decay;  // of the note's pitch; at the start; radians, at the block's start; per second
  };
  void Add(Partial partial);
  void AddPartials(Wave wave, double duty, double hz);
  void MakeBlock();
  double HzAt(long sample) const;

  static constexpr int kBlock = 128;  // samples made at once, at one pitch
  Wave wave_;
  double fromHz_, ratio_, rate_, highestHz_;
  long samples_;
  std::array<Partial, 2 * kMaxHarmonics> partials_;
  int partialCount_ = 0;
  std::uint32_t noise_;
  double filtered_ = 0, smoothed_ = 0;
  long made_ = 0;  // samples of the note made into blocks
  std::array<double, kBlock> block_{};
  int next_ = kBlock;
};
