/*
 * Keeps the values in one map in memory and touches the storage only on Attach and Save. Attach
 * replaces the map with what the storage loads and swaps in a memory store when the real one is
 * not writable. Save first raises the keep-highest keys to what the store holds, then writes the
 * whole map. Setters and getters work on the map alone, so a change that is not saved is lost with
 * the process.
 */
#include "platform/prefs/Preferences.h"

#include <exception>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/prefs/MemoryPreferenceStorage.h"

namespace {
struct PreferencesState {
  PreferenceMap values;
  std::unique_ptr<PreferenceStorage> storage;
  bool storageRefused = false;
};
// Built on first use, so it does not depend on the order in which static objects of other sources
// are set up.
PreferencesState& State() {
  static PreferencesState state;
  return state;
}

// Held outside PreferencesState so that the registered reset, which empties that state, leaves the
// registered keys in place.
std::set<std::string>& HighestKeys() {
  static std::set<std::string> keys;
  return keys;
}

// Two copies of the game (two browser tabs, two processes) each hold their
// own values; without this the one that saves last would set the other's
// progress back.
void RaiseToStored(PreferenceMap& values, const PreferenceMap& stored) {
  for (const std::string& key : HighestKeys()) {
    const auto it = stored.find(key);
    const int* storedValue = it == stored.end() ? nullptr : std::get_if<int>(&it->second);
    if (!storedValue) continue;
    auto mine = values.find(key);
    // With 7 stored, a 3 in memory becomes 7 and a 9 stays. A key missing from memory, or holding
    // another type there, also takes the stored integer.
    if (mine == values.end() || !std::holds_alternative<int>(mine->second) ||
        std::get<int>(mine->second) < *storedValue)
      values[key] = *storedValue;
  }
}

template <class T>
T GetTyped(const std::string& key, T defaultValue) {
  const auto& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return defaultValue;
}

const StaticsRegistrar registrar([] { Statics::RegisterReset("Preferences", [] {
  State().storage.reset();
  State().values.clear();
  State().storageRefused = false;
}); });
}  // namespace

void Preferences::SetInt(const std::string& key, int value) { State().values[key] = value; }
int Preferences::GetInt(const std::string& key, int defaultValue) { return GetTyped(key, defaultValue); }

void Preferences::SetFloat(const std::string& key, float value) { State().values[key] = value; }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return GetTyped(key, defaultValue); }

void Preferences::SetString(const std::string& key, const std::string& value) { State().values[key] = value; }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  return GetTyped(key, defaultValue);
}

bool Preferences::HasKey(const std::string& key) { return State().values.contains(key); }
void Preferences::DeleteKey(const std::string& key) { State().values.erase(key); }
void Preferences::DeleteAll() { State().values.clear(); }

void Preferences::Save() {
  auto& s = State();
  if (!s.storage) return;
  bool saved = false;
  // Saving runs on pause and quit; a failing disk must not take the game down with it.
  try {
    // Must come before the write, which replaces the whole store. If reading back throws, the
    // write is skipped and the failure is logged below.
    if (!HighestKeys().empty()) RaiseToStored(s.values, s.storage->ReadBack());
    saved = s.storage->Save(s.values);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Preferences: ") + e.what());
  }
  if (!saved) Log::Error("Preferences: could not save to " + s.storage->Describe());
}

void Preferences::Attach(std::unique_ptr<PreferenceStorage> storage) {
  auto& s = State();
  s.storage = std::move(storage);
  // Emptied before loading, so a Load that throws leaves an empty map and not the values of the
  // storage before.
  s.values.clear();
  s.storageRefused = false;
  if (!s.storage) return;
  try {
    s.values = s.storage->Load();
  } catch (const std::exception& e) {
    Log::Error("Preferences: could not load from " + s.storage->Describe() + ": " + e.what());
  }
  if (s.storage->Writable()) return;
  // Saving there would destroy what the store holds (or what another copy of
  // the game is saving), so this run keeps its values to itself.
  Log::Warning("Preferences: " + s.storage->Describe() + " is left as it is; progress of this run is kept in memory only");
  // Seeded with a copy of the loaded values, so later saves and read-backs work as usual. This
  // destroys the refused storage, so its description has to be logged first.
  s.storage = std::make_unique<MemoryPreferenceStorage>(s.values);
  s.storageRefused = true;
}

// From here Save returns at once without an error.
void Preferences::Detach() { State().storage.reset(); }

const PreferenceMap& Preferences::Values() { return State().values; }

void Preferences::KeepHighest(const std::string& key) { HighestKeys().insert(key); }

bool Preferences::StorageRefused() { return State().storageRefused; }
