#pragma once
// Registry of the game's static state. Every static field is registered once by
// "Class.field" with the value it has at program start, so one call puts the
// whole program back to its start (between tests) and the simulator can read
// and set any of them by name.
#include <array>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

template <class T, class = void>
struct StaticValue;  // how one type of static is shown and parsed

class Statics {
 public:
  struct Entry {
    std::string name;
    std::function<void()> reset;
    std::function<nlohmann::json()> read;              // empty: not shown
    std::function<bool(const std::string&)> write;     // empty: read only
    std::string accepts;                               // the values `write` takes, when not every value of its type
  };

  // Registers a field; its current value is taken as the program-start value.
  template <class T>
  static void Register(std::string name, T& field) {
    Entry e = EntryFor(std::move(name), field);
    if constexpr (StaticValue<T>::kWritable)
      e.write = [&field](const std::string& text) { return StaticValue<T>::Parse(text, field); };
    Add(std::move(e));
  }
  // A whole number that only takes values from `low` to `high` when set by
  // name: a room number from a page address or a command line, which would
  // otherwise open a room that does not exist.
  template <class T>
  static void RegisterInRange(std::string name, T& field, T low, T high) {
    static_assert(std::is_integral_v<T>);
    Entry e = EntryFor(std::move(name), field);
    e.write = [&field, low, high](const std::string& text) {
      T value{};
      if (!StaticValue<T>::Parse(text, value) || value < low || value > high) return false;
      field = value;
      return true;
    };
    e.accepts = std::to_string(low) + " to " + std::to_string(high);
    Add(std::move(e));
  }
  // State that has no single value to show (tables, caches): reset only.
  static void RegisterReset(std::string name, std::function<void()> reset);
  static void Add(Entry entry);

  static void ResetAll();
  static nlohmann::json Dump();
  static std::optional<nlohmann::json> Read(const std::string& name);
  // Returns an error message, or nothing when the value was set.
  static std::optional<std::string> Write(const std::string& name, const std::string& text);
  static bool Has(const std::string& name);
  static const std::vector<Entry>& Entries();

  // Static operations scripts may call by name ("GameData.SetNewLevel").
  static void RegisterOperation(std::string name, std::function<void()> operation);
  static bool Call(const std::string& name);

 private:
  // Reset and read, for a field whose current value is its program-start value.
  template <class T>
  static Entry EntryFor(std::string name, T& field) {
    T start = field;
    Entry e;
    e.name = std::move(name);
    e.reset = [&field, start] { field = start; };
    e.read = [&field] { return StaticValue<T>::ToJson(field); };
    return e;
  }
};

// Runs registrations from a static initialiser in the file that defines the fields.
struct StaticsRegistrar {
  template <class Registration>
  explicit StaticsRegistrar(Registration registration) {
    registration();
  }
};

template <>
struct StaticValue<bool> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(bool v) { return v; }
  static bool Parse(const std::string& t, bool& out) {
    if (t == "true" || t == "1") return out = true, true;
    if (t == "false" || t == "0") return out = false, true;
    return false;
  }
};

template <class T>
struct StaticValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(T v) { return v; }
  static bool Parse(const std::string& t, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = value;
    return true;
  }
};

template <class T>
struct StaticValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(T v) { return v; }
  static bool Parse(const std::string& t, T& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return false;
    out = static_cast<T>(value);
    return true;
  }
};

template <class T>
struct StaticValue<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(T v) { return static_cast<std::underlying_type_t<T>>(v); }
  static bool Parse(const std::string& t, T& out) {
    std::underlying_type_t<T> raw{};
    if (!StaticValue<std::underlying_type_t<T>>::Parse(t, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  }
};

template <>
struct StaticValue<std::string> {
  static constexpr bool kWritable = true;
  static nlohmann::json ToJson(const std::string& v) { return v; }
  static bool Parse(const std::string& t, std::string& out) { return out = t, true; }
};

// Arrays and lists are shown as JSON arrays and set from JSON text ("[2,0,1]").
template <class T>
struct StaticValue<std::vector<T>> {
  static constexpr bool kWritable = StaticValue<T>::kWritable;
  static nlohmann::json ToJson(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (const auto& x : v) a.push_back(StaticValue<T>::ToJson(x));
    return a;
  }
  static bool Parse(const std::string& t, std::vector<T>& out) {
    auto j = nlohmann::json::parse(t, nullptr, false);
    if (!j.is_array()) return false;
    std::vector<T> parsed;
    for (const auto& e : j) {
      // Elements are plain values; a nested one would be written out whole
      // below, which recurses once a level (a text 200,000 levels deep crashed).
      if (e.is_structured()) return false;
      T value{};
      if (!StaticValue<T>::Parse(e.is_string() ? e.get<std::string>() : e.dump(), value)) return false;
      parsed.push_back(value);
    }
    out = std::move(parsed);
    return true;
  }
};

template <class T, std::size_t N>
struct StaticValue<std::array<T, N>> {
  static constexpr bool kWritable = StaticValue<T>::kWritable;
  static nlohmann::json ToJson(const std::array<T, N>& v) {
    auto a = nlohmann::json::array();
    for (const auto& x : v) a.push_back(StaticValue<T>::ToJson(x));
    return a;
  }
  static bool Parse(const std::string& t, std::array<T, N>& out) {
    std::vector<T> list;
    if (!StaticValue<std::vector<T>>::Parse(t, list) || list.size() != N) return false;
    std::copy(list.begin(), list.end(), out.begin());
    return true;
  }
};

// Instances (`RoomScene::instance`) show the name of their object, or null.
template <class T>
struct StaticValue<Ref<T>> {
  static constexpr bool kWritable = false;
  static nlohmann::json ToJson(const Ref<T>& v) {
    if (!v) return nullptr;
    return v->DebugName();
  }
};
