/*
 * Produces a repeatable number sequence from one shared static state, so every draw shifts the
 * results of all later ones.
 */
#include "platform/core/Random.h"

// PCG32: small, fast, and well distributed in the low bits.
std::uint32_t Random::Next() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  increment_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

int Random::UniformInt(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely.
  auto bound = static_cast<std::uint32_t>(n);
  // This is 2^32 mod bound. For 10 it is 6: dropping 0 to 5 leaves a count divisible by 10.
  std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    std::uint32_t r = Next();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return minInclusive + UniformInt(maxExclusive - minInclusive);
}

// 24 bits fit a float exactly, so the largest result is just under 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }
