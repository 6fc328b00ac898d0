#pragma once
// Where the preference store keeps its values between runs. Backends supply
// one (a file natively, local storage in the browser); tests use memory.
#include <map>
#include <optional>
#include <string>
#include <variant>

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue>;

class PreferenceStorage {
 public:
  virtual ~PreferenceStorage() = default;
  // The stored values; an unreadable store is set aside by the storage itself
  // (with one error line naming it) and reads as empty.
  virtual PreferenceMap Load() = 0;
  // Writes all values so that a crash at any moment leaves the old or the new store.
  virtual bool Save(const PreferenceMap& values) = 0;
  virtual std::string Describe() const = 0;
};
