/*
 * Renders whatever a Variant holds as text, by visiting its storage with one overload per type.
 */
#include "platform/core/Variant.h"

#include <cstdio>

std::string Variant::ToString() const {
  struct Printer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int v) const { return std::to_string(v); }
    // %g keeps six significant digits, so 0.5f gives "0.5" but 1234567.0f gives "1.23457e+06" and
    // does not read back exactly.
    std::string operator()(float v) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", v);
      return buf;
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(Vec3 v) const {
      char buf[96];
      std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
      return buf;
    }
  };
  return std::visit(Printer{}, value_);
}
