/*
 * Turns a colour in content into four floats from 0 to 1, taking text first and otherwise falling
 * back to an array of numbers.
 */
#include "platform/core/FieldTraits.h"

#include <cstdio>

FieldError FieldTraits<Color>::Bind(Color& f, const nlohmann::json& j, FieldContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // n counts the characters consumed. "#12345g" yields three values but stops at 6, so it is
    // refused.
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3 && n == 7) {
    } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4 && n == 9) {
    } else {
      return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    }
    f = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return {};
  }
  // Alpha stays 1 when the array has only three numbers.
  float v[4] = {1, 1, 1, 1};
  if (auto e = field_detail::ReadFloats(j, v, 3, 4)) return "expected a colour [r, g, b, a] or \"#rrggbb\"";
  f = {v[0], v[1], v[2], v[3]};
  return {};
}
