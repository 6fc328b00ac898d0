#include "platform/audio/SynthOscillator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSilent = 1e-4;
// The web build carries sin already; cos as well would be another kilobyte.
double Cosine(double x) { return std::sin(x + kPi / 2); }
}  // namespace

SynthOscillator::SynthOscillator(Wave wave, double duty, double fromHz, double toHz, long samples, double sampleRate,
                                 std::uint32_t noiseSeed)
    : wave_(wave),
      fromHz_(fromHz),
      ratio_(toHz / fromHz),
      rate_(sampleRate),
      highestHz_(std::max(fromHz, toHz)),
      samples_(samples),
      noise_(noiseSeed ? noiseSeed : 0x9e3779b9u) {
  AddPartials(wave, duty, std::sqrt(fromHz * toHz));
}

void SynthOscillator::Add(Partial partial) {
  if (partial.ratio * highestHz_ < kHighestHz && partial.level != 0 && partialCount_ < int(partials_.size()))
    partials_[partialCount_++] = partial;
}

void SynthOscillator::AddPartials(Wave wave, double duty, double hz) {
  // Higher notes die away sooner, as struck and plucked things do.
  const double brightness = std::sqrt(hz / 440.0);
  static constexpr double kBellRatios[] = {1, 2, 2.76, 5.4, 8.93}, kBellLevels[] = {0.6, 0.18, 0.14, 0.07, 0.03},
                          kBellDecays[] = {0.9, 1.6, 2.6, 5, 8};
  static constexpr double kMalletRatios[] = {1, 4, 9.9}, kMalletLevels[] = {0.7, 0.2, 0.05}, kMalletDecays[] = {4, 14, 30};
  for (int k = 1; k <= kMaxHarmonics; ++k) {
    switch (wave) {
      case Wave::Sine:
        if (k == 1) Add({1, 1, 0, 0});
        break;
      case Wave::Triangle:
        if (k % 2) Add({double(k), 8 / (kPi * kPi * k * k) * (k % 4 == 1 ? 1 : -1), 0, 0});
        break;
      case Wave::Saw: Add({double(k), 2 / (kPi * k), 0, 0}); break;
      case Wave::Square:
        // A pulse of this duty less its average: harmonic k is a cosine of
        // level 4 sin(pi k duty) / (pi k), delayed by half the pulse.
        Add({double(k), 4 * std::sin(kPi * k * duty) / (kPi * k), kPi / 2 - kPi * k * duty, 0});
        break;
      case Wave::Pluck:
        if (k <= 16) Add({double(k), 0.6 / std::pow(k, 1.3), 0, (1.5 + 0.9 * k * k) * brightness});
        break;
      case Wave::Bell:
        if (k <= 5) Add({kBellRatios[k - 1], kBellLevels[k - 1], 0, kBellDecays[k - 1] * brightness});
        break;
      case Wave::Mallet:
        if (k <= 3) Add({kMalletRatios[k - 1], kMalletLevels[k - 1], 0, kMalletDecays[k - 1] * brightness});
        break;
      case Wave::Pad:
        // Six cents flat and six sharp (2 to the power of 6/1200).
        if (k <= 12) Add({(k + 1) / 2 * (k % 2 ? 1 / 1.0034717 : 1.0034717), 0.3 / std::pow((k + 1) / 2, 1.6), 0, 0});
        break;
      case Wave::Noise: break;
    }
  }
}

double SynthOscillator::HzAt(long sample) const {
  // Most notes do not glide, and pow(1, x) is exactly 1.
  return samples_ > 1 && ratio_ != 1.0 ? fromHz_ * std::pow(ratio_, double(std::min(sample, samples_ - 1)) / (samples_ - 1))
                                       : fromHz_;
}

double SynthOscillator::Next() {
  if (next_ == kBlock) MakeBlock();
  return block_[next_++];
}

void SynthOscillator::MakeBlock() {
  block_.fill(0);
  next_ = 0;
  const double hz = HzAt(made_ + kBlock / 2);
  if (wave_ == Wave::Noise) {
    // Our own generator, so every platform makes the same samples; two
    // one-pole low-pass filters at the note's Hz, so a shaker hisses softly
    // rather than crackling up to the top of hearing.
    const double smoothing = 1 - std::exp(-2 * kPi * hz / rate_);
    for (double& sample : block_) {
      noise_ ^= noise_ << 13;
      noise_ ^= noise_ >> 17;
      noise_ ^= noise_ << 5;
      filtered_ += smoothing * (noise_ / 2147483647.5 - 1.0 - filtered_);
      smoothed_ += smoothing * (filtered_ - smoothed_);
      sample = smoothed_;
    }
  } else {
    // Each partial turns as a complex number a sample at a time, starting
    // each block afresh from its exact phase and level; four at once, as
    // each turn waits on the one before. A partial past hearing is left out:
    // a pluck's top harmonics die in milliseconds.
    const double seconds = made_ / rate_;
    constexpr int kLanes = 4;
    float re[kLanes] = {}, im[kLanes] = {}, stepRe[kLanes] = {}, stepIm[kLanes] = {};
    int lanes = 0;
    for (int i = 0; i <= partialCount_; ++i) {
      if (i < partialCount_) {
        Partial& p = partials_[i];
        const double turn = 2 * kPi * p.ratio * hz / rate_;
        const double level = p.level * std::exp(-p.decay * seconds);
        if (std::abs(level) > kSilent) {
          const double fade = std::exp(-p.decay / rate_);
          re[lanes] = static_cast<float>(level * Cosine(p.phase));
          im[lanes] = static_cast<float>(level * std::sin(p.phase));
          stepRe[lanes] = static_cast<float>(fade * Cosine(turn));
          stepIm[lanes] = static_cast<float>(fade * std::sin(turn));
          ++lanes;
        }
        p.phase = std::fmod(p.phase + turn * kBlock, 2 * kPi);
        if (lanes < kLanes) continue;
      }
      if (lanes == 0) continue;
      for (double& sample : block_) {
        float sum = 0;
        for (int lane = 0; lane < kLanes; ++lane) {
          sum += im[lane];
          const float nextRe = re[lane] * stepRe[lane] - im[lane] * stepIm[lane];
          im[lane] = re[lane] * stepIm[lane] + im[lane] * stepRe[lane];
          re[lane] = nextRe;
        }
        sample += sum;
      }
      // A lane left empty by the last group turns nothing.
      for (int lane = 0; lane < kLanes; ++lane) re[lane] = im[lane] = 0;
      lanes = 0;
    }
  }
  made_ += kBlock;
}
