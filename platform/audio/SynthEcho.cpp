/*
 * Adds the echo to a clip in place, using two rings one delay long, one of past input and one of
 * past echo, that share a position. A loop is first run through without being changed, to fill the
 * rings, and then rewritten. Calls carry this state on, so they must continue on one clip until
 * true comes back.
 */
#include "platform/audio/SynthEcho.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kToneHz = 2500;
constexpr double kFadeSeconds = 0.05;
// A loop is run through first for as long as its echoes take to fall below this.
constexpr double kInaudible = 1e-6;
}  // namespace

SynthEcho::SynthEcho(Settings settings, double sampleRate, bool loop, std::size_t clipSamples)
    : settings_(settings),
      smoothing_(1 - std::exp(-2 * kPi * kToneHz / sampleRate)),
      loop_(loop),
      fadeSamples_(static_cast<std::size_t>(kFadeSeconds * sampleRate)),
      dry_(std::max<std::size_t>(1, std::lround(settings.delay * sampleRate)), 0.0f),
      wet_(dry_.size(), 0.0f) {
  if (!loop || clipSamples == 0) return;
  std::size_t repeats = 1;
  for (double level = 1; level > kInaudible; level *= settings.feedback) ++repeats;
  const std::size_t needed = repeats * dry_.size();
  // Ending at the loop's end, as many rounds as it takes.
  warmUp_ = (needed + clipSamples - 1) / clipSamples * clipSamples;
  // With a 0.3 s delay at 44100 Hz and feedback 0.3, repeats is 13 and needed 171990, so a
  // 100000-sample loop warms up from 28010 to 200000.
  warm_ = warmUp_ - needed;
}

void SynthEcho::Pass(const std::vector<float>& samples, std::size_t from, std::size_t to, std::vector<float>* out) {
  const std::size_t size = samples.size();
  for (std::size_t i = from; i < to; ++i) {
    const float dry = samples[i % size];
    // Read before the slot is overwritten below, while it still holds the values of one delay ago.
    darkened_ += smoothing_ * (dry_[at_] + settings_.feedback * wet_[at_] - darkened_);
    const float wet = static_cast<float>(darkened_);
    dry_[at_] = dry;
    wet_[at_] = wet;
    at_ = at_ + 1 == dry_.size() ? 0 : at_ + 1;
    if (!out) continue;
    const std::size_t left = size - i;
    const double fade = !loop_ && left < fadeSamples_ ? double(left) / fadeSamples_ : 1.0;
    (*out)[i] = static_cast<float>(dry + settings_.level * fade * wet);
  }
}

bool SynthEcho::Continue(std::vector<float>& samples, std::size_t count) {
  if (warm_ < warmUp_) {
    const std::size_t end = std::min(warmUp_, warm_ + count);
    Pass(samples, warm_, end, nullptr);
    warm_ = end;
    // The samples are still unechoed here, even when the warm-up has just ended.
    return false;
  }
  const std::size_t end = std::min(samples.size(), done_ + count);
  Pass(samples, done_, end, &samples);
  done_ = end;
  return done_ >= samples.size();
}
