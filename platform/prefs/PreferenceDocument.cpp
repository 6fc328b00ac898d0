/*
 * Turns a preference map into JSON text and back. Reading goes in two stages: Members cuts an
 * object into byte ranges without judging them, then each range is parsed on its own. Decode does
 * this once for the outer object and, when format and version fit, DecodeValues does it again for
 * the object under "values", so a broken entry there ends up in the dropped list while its
 * neighbours survive. Encode writes each value under its type name, the same shape DecodeValue
 * expects. Failures come back as empty optionals or as damage in the Reading.
 */
#include "platform/prefs/PreferenceDocument.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>
#include <vector>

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
  // The infinity test is true for both signs, so the sign is kept by choosing between two names.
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
  // A number can fit a double and still be too large for a float: 1e39 is refused here, because
  // casting it would be undefined.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DecodeInt(const nlohmann::json& j) {
  // The parser stores integers without a minus sign as unsigned, so these are compared before any
  // signed conversion could wrap them. 3000000000 exceeds 2147483647 and is refused.
  if (j.is_number_unsigned()) {
    auto value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  // Negative integers come this way. A number written as 5.0 is a float to the parser and is
  // refused, not rounded.
  if (!j.is_number_integer()) return std::nullopt;
  auto value = j.get<std::int64_t>();
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<PreferenceValue> DecodeValue(const nlohmann::json& j) {
  // Exactly one member is accepted, since its key is the type: {"int": 5} gives the integer 5,
  // while {} or an object with two types gives nothing.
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

// The members of one JSON object as byte ranges, found without judging the
// strings or numbers inside: a JSON parser refuses the whole text for one
// broken string, and the store is read value by value.
struct Member {
  std::string_view key;    // with its quotes
  std::string_view value;  // one JSON value, not yet checked
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view t, std::size_t& i) {
  while (i < t.size() && IsSpace(t[i])) ++i;
}

// Expects i on the opening quote and leaves it just past the closing one; false means the text
// ended first, and i is then of no use.
bool SkipString(std::string_view t, std::size_t& i) {
  for (++i; i < t.size(); ++i) {
    // An escape takes the next character with it, so the inner quote of "a\"b" does not end the
    // string.
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return ++i, true;
  }
  return false;
}

// Counts brackets instead of recursing, so any nesting depth is safe here.
bool SkipValue(std::string_view t, std::size_t& i) {
  if (i >= t.size()) return false;
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    // The first bracket is counted inside the loop, so [{"a":1}] runs through depths 1, 2, 1, 0
    // and stops after the last bracket. The kinds of bracket are not matched against each other; a
    // text such as [} passes here and is refused when the range is parsed.
    for (std::size_t depth = 0; i < t.size();) {
      const char c = t[i];
      if (c == '"') {
        // Strings are skipped whole so that brackets inside them are not counted.
        if (!SkipString(t, i)) return false;
        continue;
      }
      ++i;
      if (c == '{' || c == '[') ++depth;
      else if ((c == '}' || c == ']') && --depth == 0) return true;
    }
    return false;
  }
  const std::size_t start = i;
  while (i < t.size() && !IsSpace(t[i]) && t[i] != ',' && t[i] != '}' && t[i] != ']') ++i;
  // Nothing between the colon and the next comma or bracket is a missing value, not an empty one.
  return i > start;
}

// The ranges point into t, so the text must outlive the result. Nothing is returned unless t is
// one object from its first to its last non-space character.
std::optional<std::vector<Member>> Members(std::string_view t) {
  std::size_t i = 0;
  SkipSpace(t, i);
  if (i >= t.size() || t[i] != '{') return std::nullopt;
  ++i;
  SkipSpace(t, i);
  std::vector<Member> members;
  bool closed = i < t.size() && t[i] == '}';
  if (closed) ++i;
  while (!closed) {
    SkipSpace(t, i);
    const std::size_t key = i;
    // After a comma this demands another key, which is how {"a":1,} is refused.
    if (i >= t.size() || t[i] != '"' || !SkipString(t, i)) return std::nullopt;
    const std::size_t keyEnd = i;
    SkipSpace(t, i);
    if (i >= t.size() || t[i] != ':') return std::nullopt;
    ++i;
    SkipSpace(t, i);
    const std::size_t value = i;
    if (!SkipValue(t, i)) return std::nullopt;
    members.push_back({t.substr(key, keyEnd - key), t.substr(value, i - value)});
    SkipSpace(t, i);
    if (i >= t.size()) return std::nullopt;
    closed = t[i] == '}';
    if (!closed && t[i] != ',') return std::nullopt;
    ++i;
  }
  SkipSpace(t, i);
  if (i != t.size()) return std::nullopt;
  return members;
}

// With exceptions off, bad text gives a discarded value, which fails the type checks of the
// callers.
nlohmann::json ParseQuietly(std::string_view text) { return nlohmann::json::parse(text, nullptr, false); }

// A key that is not even readable is named by its bytes, the broken ones as '?'.
std::string ShownKey(std::string_view quoted) {
  // Members only passes ranges that start and end with a quote, so there are at least two
  // characters to take off.
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  if (Utf8::IsValid(inner)) return std::string(inner);
  std::string shown;
  for (char c : inner) shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return shown;
}

void DecodeValues(std::string_view text, PreferenceDocument::Reading& reading) {
  const auto members = Members(text);
  if (!members) {
    reading.damage = "no values";
    return;
  }
  std::set<std::string> seen;
  for (const Member& member : *members) {
    const auto key = ParseQuietly(member.key);
    if (!key.is_string()) {
      reading.dropped.push_back(ShownKey(member.key));
      continue;
    }
    const auto& name = key.get_ref<const std::string&>();
    if (!seen.insert(name).second) continue;
    auto value = DecodeValue(ParseQuietly(member.value));
    if (value) reading.values.emplace(name, std::move(*value));
    else reading.dropped.push_back(name);
  }
}
}  // namespace

PreferenceDocument::Reading PreferenceDocument::Decode(const std::string& text) {
  Reading reading;
  const auto members = Members(text);
  if (!members) {
    // The second check only picks the message: [1] is valid JSON of another kind, while a text cut
    // off halfway is not JSON at all.
    reading.damage = nlohmann::json::accept(text) ? "not a preference file" : "not valid JSON";
    return reading;
  }
  nlohmann::json header = nlohmann::json::object();
  std::optional<std::string_view> values;
  for (const Member& member : *members) {
    const auto key = ParseQuietly(member.key);
    if (!key.is_string()) {
      reading.damage = "not valid JSON";
      return reading;
    }
    if (key == "values") {
      // Kept as raw text, because parsing it here would let one broken string inside spoil all
      // values. The other members get no such leniency.
      values = member.value;
      continue;
    }
    auto value = ParseQuietly(member.value);
    if (value.is_discarded()) {
      reading.damage = "not valid JSON";
      return reading;
    }
    header.emplace(key.get<std::string>(), std::move(value));
  }
  // The checks run from the outside in, so a foreign file is reported as such and not as one of an
  // unknown version.
  if (header.find("format") == header.end() || header["format"] != kFormat) reading.damage = "not a preference file";
  else if (header.find("version") == header.end() || header["version"] != kVersion) reading.damage = "unknown version";
  else if (!values) reading.damage = "no values";
  else DecodeValues(*values, reading);
  if (reading.damage) {
    reading.values.clear();
    reading.dropped.clear();
  }
  return reading;
}

std::optional<std::string> PreferenceDocument::Encode(const PreferenceMap& values) {
  auto encoded = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // Checked up front: the web build cannot catch the JSON writer's exception.
    if (!Utf8::IsValid(key)) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value); text && !Utf8::IsValid(*text)) return std::nullopt;
    // The type name keeps a float of 5 apart from an integer 5 when the text is read again.
    if (const int* i = std::get_if<int>(&value)) encoded[key] = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&value)) encoded[key] = {{"float", EncodeFloat(*f)}};
    else encoded[key] = {{"string", std::get<std::string>(value)}};
  }
  nlohmann::json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(encoded)}};
  // The final newline counts towards the limit: 1048576 bytes in total still pass, one more is
  // refused.
  std::string text = doc.dump(2) + "\n";
  // What could not be read back must not be written.
  if (text.size() > kMaxBytes) return std::nullopt;
  return text;
}
