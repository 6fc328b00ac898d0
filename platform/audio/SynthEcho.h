#pragma once
// A light echo over a whole clip, in place: each repeat `delay` seconds after
// the last, `feedback` times as loud and a little darker (a low-pass in the
// loop, as a room's walls take the highs), mixed in at `level`. A loop is
// echoed as if it had been playing for ever, so its end's echoes sound over
// its start; a one-shot clip's echoes are faded out over its last moments.
// The work goes a share of the samples at a time (Continue).
#include <cstddef>
#include <vector>

class SynthEcho {
 public:
  struct Settings {
    double delay = 0.3, feedback = 0.3, level = 0.25;
  };

  SynthEcho(Settings settings, double sampleRate, bool loop, std::size_t clipSamples);

  // Echoes up to `count` more samples of `samples` (the clip's, the same
  // vector every call); true once the whole clip is done.
  bool Continue(std::vector<float>& samples, std::size_t count);

 private:
  void Pass(const std::vector<float>& samples, std::size_t from, std::size_t to, std::vector<float>* out);

  Settings settings_;
  double smoothing_;
  bool loop_;
  std::size_t fadeSamples_;
  std::vector<float> dry_, wet_;  // the last `delay` of the clip and of the echo, round and round
  std::size_t at_ = 0;            // in the rings
  double darkened_ = 0;
  std::size_t warm_ = 0, warmUp_ = 0, done_ = 0;
};
