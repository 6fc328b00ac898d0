#pragma once
// Number texts that read back to the same value: the shortest decimal form
// ("0.1", "1e-300"), the same on every platform. The web toolchain's library
// has no floating-point to_chars, so this goes through printf's %g.
#include <string>

class NumberText {
 public:
  static std::string Shortest(double value);
  static std::string Shortest(float value);
};
