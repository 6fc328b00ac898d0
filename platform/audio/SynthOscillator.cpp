#include "platform/audio/SynthOscillator.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSilent = 1e-4;
}

SynthOscillator::SynthOscillator(Wave wave, double duty, double fromHz, double toHz, long samples, double sampleRate,
                                 std::uint32_t noiseSeed)
    : wave_(wave),
      fromHz_(fromHz),
      ratio_(toHz / fromHz),
      rate_(sampleRate),
      samples_(samples),
      noise_(noiseSeed ? noiseSeed : 0x9e3779b9u) {
  if (wave == Wave::Noise) return;
  const double highest = std::max(fromHz, toHz);
  for (const Partial& p : Partials(wave, duty, std::sqrt(fromHz * toHz)))
    if (p.ratio * highest < kHighestHz && p.level != 0) partials_.push_back(p);
  for (const Partial& p : partials_) phases_.push_back(p.phase);
}

std::vector<SynthOscillator::Partial> SynthOscillator::Partials(Wave wave, double duty, double hz) {
  std::vector<Partial> partials;
  auto harmonics = [&](int count, auto level) {
    for (int k = 1; k <= count; ++k) partials.push_back({double(k), level(k), 0, 0});
  };
  // Higher notes die away sooner, as struck and plucked things do.
  const double brightness = std::sqrt(hz / 440.0);
  switch (wave) {
    case Wave::Sine: partials.push_back({1, 1, 0, 0}); break;
    case Wave::Triangle:
      harmonics(kMaxHarmonics, [](int k) { return k % 2 ? 8 / (kPi * kPi * k * k) * (k % 4 == 1 ? 1 : -1) : 0.0; });
      break;
    case Wave::Saw: harmonics(kMaxHarmonics, [](int k) { return 2 / (kPi * k); }); break;
    case Wave::Square:
      // A pulse of this duty less its average: harmonic k is a cosine of
      // level 4 sin(pi k duty) / (pi k), delayed by half the pulse.
      for (int k = 1; k <= kMaxHarmonics; ++k)
        partials.push_back({double(k), 4 * std::sin(kPi * k * duty) / (kPi * k), kPi / 2 - kPi * k * duty, 0});
      break;
    case Wave::Pluck:
      for (int k = 1; k <= 16; ++k)
        partials.push_back({double(k), 0.6 / std::pow(k, 1.3), 0, (1.5 + 0.9 * k * k) * brightness});
      break;
    case Wave::Bell: {
      static constexpr double kRatios[] = {1, 2, 2.76, 5.4, 8.93}, kLevels[] = {0.6, 0.18, 0.14, 0.07, 0.03},
                              kDecays[] = {0.9, 1.6, 2.6, 5, 8};
      for (int i = 0; i < 5; ++i) partials.push_back({kRatios[i], kLevels[i], 0, kDecays[i] * brightness});
      break;
    }
    case Wave::Mallet: {
      static constexpr double kRatios[] = {1, 4, 9.9}, kLevels[] = {0.7, 0.2, 0.05}, kDecays[] = {4, 14, 30};
      for (int i = 0; i < 3; ++i) partials.push_back({kRatios[i], kLevels[i], 0, kDecays[i] * brightness});
      break;
    }
    case Wave::Pad:
      for (int k = 1; k <= 6; ++k)
        for (double cents : {-6.0, 6.0}) partials.push_back({k * std::pow(2.0, cents / 1200), 0.3 / std::pow(k, 1.6), 0, 0});
      break;
    case Wave::Noise: break;
  }
  return partials;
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
    auto turnAll = [&] {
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
      std::fill(std::begin(re), std::end(re), 0.0f);
      std::fill(std::begin(im), std::end(im), 0.0f);
      lanes = 0;
    };
    for (std::size_t i = 0; i < partials_.size(); ++i) {
      const Partial& p = partials_[i];
      const double turn = 2 * kPi * p.ratio * hz / rate_;
      const double level = p.level * std::exp(-p.decay * seconds);
      if (std::abs(level) > kSilent) {
        const double fade = std::exp(-p.decay / rate_);
        re[lanes] = static_cast<float>(level * std::cos(phases_[i]));
        im[lanes] = static_cast<float>(level * std::sin(phases_[i]));
        stepRe[lanes] = static_cast<float>(fade * std::cos(turn));
        stepIm[lanes] = static_cast<float>(fade * std::sin(turn));
        if (++lanes == kLanes) turnAll();
      }
      phases_[i] = std::fmod(phases_[i] + turn * kBlock, 2 * kPi);
    }
    if (lanes > 0) turnAll();
  }
  made_ += kBlock;
}
