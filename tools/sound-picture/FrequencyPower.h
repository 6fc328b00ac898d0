#pragma once
// The power spectrum of a stretch of samples, for looking at what the sound
// synthesiser makes: the spectrogram tool's columns and the synthesiser's
// tests of band-limiting and clicks.
#include <cstddef>
#include <vector>

class FrequencyPower {
 public:
  // The power of bins 0 to n/2 of `n` samples (a power of two) from `samples`
  // under a Hann window; bin i is i * sampleRate / n Hz.
  static std::vector<double> Power(const float* samples, std::size_t n);
};
