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
  // The stored values, read key by key: a value that cannot be read is
  // dropped alone (one error line naming its key) and the original is set
  // aside by the storage itself; a store unreadable as a whole reads as empty.
  virtual PreferenceMap Load() = 0;
  // Writes all values so that a crash at any moment leaves the old or the new store.
  virtual bool Save(const PreferenceMap& values) = 0;
  // What the store holds right now, read again quietly (nothing set aside,
  // nothing logged): another copy of the game may have saved since Load.
  virtual PreferenceMap ReadBack() = 0;
  // False once Load found a store that must be left as it is (in use by
  // another copy, not a plain file, read-only, too large, or damaged and
  // impossible to keep aside): the game then plays on a memory store.
  virtual bool Writable() const { return true; }
  virtual std::string Describe() const = 0;
};
