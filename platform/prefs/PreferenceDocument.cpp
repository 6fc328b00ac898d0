/*
 * Turns a preference map into JSON text and back, keeping each value's type as the single key of a
 * small object, so an int and a float with equal values stay distinct. Encode refuses the whole
 * map if one text is not UTF-8. Decode checks the header before the values and stops at the first
 * bad one, returning the reason.
 */
#include "platform/prefs/PreferenceDocument.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Utf8.h"

namespace {
constexpr const char* kFormat = "tidyrush-prefs";
constexpr int kVersion = 1;

// JSON has no infinities or NaN; without names for them one odd float would
// make the whole store unreadable on the next start.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

nlohmann::json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  // Infinity keeps its sign through the choice of name, which DecodeFloat maps back.
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // Widening is exact and the double is written in its shortest round-trip form.
  return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const nlohmann::json& j) {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    if (name == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (name == kInfinity) return std::numeric_limits<float>::infinity();
    if (name == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  double value = j.get<double>();
  // Written so that NaN fails too. A number such as 1e39 fits a double but not a float, and is
  // refused rather than turned into infinity.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DecodeInt(const nlohmann::json& j) {
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // gets its own range check. 3000000000 is refused here, -5 passes below, and 5.0 is a
  // floating-point number and is refused.
  if (j.is_number_unsigned()) {
    auto value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!j.is_number_integer()) return std::nullopt;
  auto value = j.get<std::int64_t>();
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<PreferenceValue> DecodeValue(const nlohmann::json& j) {
  // Exactly one entry, or the type would be ambiguous.
  if (!j.is_object() || j.size() != 1) return std::nullopt;
  const auto entry = j.begin();
  const std::string& type = entry.key();
  const auto& stored = entry.value();
  if (type == "int") {
    if (auto value = DecodeInt(stored)) return *value;
  } else if (type == "float") {
    if (auto value = DecodeFloat(stored)) return *value;
  } else if (type == "string" && stored.is_string()) {
    return stored.get<std::string>();
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> PreferenceDocument::Decode(const std::string& text, PreferenceMap& out) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return "not valid JSON";
  // The presence check comes first because operator[] on a missing key would insert a null.
  if (!doc.is_object() || doc.find("format") == doc.end() || doc["format"] != kFormat)
    return "not a preference file";
  if (doc.find("version") == doc.end() || doc["version"] != kVersion) return "unknown version";
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) return "no values";
  for (auto it = values->begin(); it != values->end(); ++it) {
    auto value = DecodeValue(it.value());
    if (!value) return "bad value for key \"" + it.key() + "\"";
    // Entries go in as they are read, so after an error `out` holds those before the bad one. A
    // key already in `out` keeps its old value.
    out.emplace(it.key(), std::move(*value));
  }
  return std::nullopt;
}

std::optional<std::string> PreferenceDocument::Encode(const PreferenceMap& values) {
  auto encoded = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // Checked up front: the web build cannot catch the JSON writer's exception.
    if (!Utf8::IsValid(key)) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value); text && !Utf8::IsValid(*text)) return std::nullopt;
    // The inner pair becomes an object with one member, so 5 is stored as {"int": 5}, the shape
    // DecodeValue expects.
    if (const int* i = std::get_if<int>(&value)) encoded[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) encoded[key] = {{"float", EncodeFloat(*f)}};
    else encoded[key] = {{"string", std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(encoded)}};
  return doc.dump(2) + "\n";
}
