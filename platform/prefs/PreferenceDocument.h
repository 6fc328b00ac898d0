#pragma once
// The text form of a preference store, shared by every storage that keeps
// one (a file natively, local storage in the browser):
//
//   { "format": "tidyrush-prefs", "version": 1,
//     "values": { "Key": { "int": 5 }, "Other": { "float": 0.5 }, "Name": { "string": "x" } } }
#include <optional>
#include <string>

#include "platform/prefs/PreferenceStorage.h"

class PreferenceDocument {
 public:
  // Nothing when a key or a text is not UTF-8, which JSON cannot hold.
  static std::optional<std::string> Encode(const PreferenceMap& values);
  // Fills `out` and returns nothing, or returns what is wrong with the text.
  static std::optional<std::string> Decode(const std::string& text, PreferenceMap& out);
};
