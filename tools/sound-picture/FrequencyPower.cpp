/*
 * Fades the samples in and out with a window, runs an in-place Fourier transform over them and
 * returns squared magnitudes, not divided by n, so powers compare directly only between calls of
 * equal n.
 */
#include "tools/sound-picture/FrequencyPower.h"

#include <cmath>
#include <complex>

std::vector<double> FrequencyPower::Power(const float* samples, std::size_t n) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<std::complex<double>> bins(n);
  for (std::size_t i = 0; i < n; ++i) bins[i] = samples[i] * (0.5 - 0.5 * std::cos(2 * kPi * i / n));
  // Radix-2, in place: bit-reversed order, then butterflies.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    // Adds one to j from its top bit down: for n = 8, j runs 4, 2, 6, 1, 5, 3, 7. Swapping only
    // when i < j keeps a pair from being swapped back.
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(bins[i], bins[j]);
  }
  for (std::size_t size = 2; size <= n; size <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * kPi / size);
    for (std::size_t start = 0; start < n; start += size) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < size / 2; ++k, w *= turn) {
        const std::complex<double> odd = w * bins[start + k + size / 2];
        bins[start + k + size / 2] = bins[start + k] - odd;
        bins[start + k] += odd;
      }
    }
  }
  // Real samples make the upper bins mirror the lower ones, so those past n/2 add nothing.
  std::vector<double> power(n / 2 + 1);
  for (std::size_t i = 0; i < power.size(); ++i) power[i] = std::norm(bins[i]);
  return power;
}
