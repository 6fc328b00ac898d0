/*
 * Finds a number's shortest text by trying more and more significant digits until one reads back
 * equal.
 */
#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
template <class T>
std::string ShortestOf(T value, int maxDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[40];
  for (int digits = 1; digits <= maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    // Compared as T: 0.1f is done at "0.1", though as a double it would need more digits.
    if (static_cast<T>(std::strtod(buf, nullptr)) == value) break;
  }
  return buf;
}
}  // namespace

std::string NumberText::Shortest(double value) { return ShortestOf(value, 17); }

std::string NumberText::Shortest(float value) { return ShortestOf(value, 9); }
