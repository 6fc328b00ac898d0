#pragma once
// The text form of a preference store, shared by every storage that keeps
// one (a file natively, local storage in the browser):
//
//   { "format": "tidyrush-prefs", "version": 1,
//     "values": { "Key": { "int": 5 }, "Other": { "float": 0.5 }, "Name": { "string": "x" } } }
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStorage.h"

class PreferenceDocument {
 public:
  // A store larger than this is not read (nor written): nothing the game
  // keeps comes near it, and reading without a bound let a huge file or a
  // device exhaust memory.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  struct Reading {
    PreferenceMap values;
    std::optional<std::string> damage;  // the text as a whole is unreadable: why
    std::vector<std::string> dropped;   // keys whose value could not be read, each dropped alone
  };

  // Nothing when a key or a text is not UTF-8, which JSON cannot hold, or
  // when the text would be larger than kMaxBytes.
  static std::optional<std::string> Encode(const PreferenceMap& values);
  // Reads value by value, so one bad value (a wrong type, broken text) costs
  // that value only. A key given twice keeps its first value.
  static Reading Decode(const std::string& text);
};
