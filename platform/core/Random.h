#pragma once
// Seedable random source. Our own generator and range reduction, so a seed
// gives the same game natively and in the browser.
#include <cstdint>

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // Uniform integer in [0, n); 0 when n <= 0.
  static int UniformInt(int n);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]

 private:
  static std::uint32_t Next();
  static inline std::uint64_t state_ = 0x853c49e6748fea9bULL;
  static inline std::uint64_t increment_ = 0xda3e39cb94b95bdbULL;
};
