#include "platform/backends/web/LocalStoragePreferenceStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceDocument.h"

namespace {
// The scripts below give these values as plain numbers, so both must change together.
enum class Access { Done = 0, Missing = 1, Refused = 2 };

// Local storage throws where the browser forbids it; that must not stop the game.
EM_JS(char*, StorageRead, (const char* key, int* access), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) {
      HEAP32[access >> 2] = 1;
      return 0;
    }
    HEAP32[access >> 2] = 0;
    // Counts UTF-8 bytes plus the closing zero, not characters: "é" has length 1 in the script but
    // needs 3 bytes here.
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    HEAP32[access >> 2] = 2;
    return 0;
  }
});

EM_JS(int, StorageWrite, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    return 2;
  }
});

// The page lets one tab play at a time (tidyrush-page.js) and answers for
// the moment of the write, so that a tab which missed the news still finds
// out before it puts its copy over the playing tab's.
EM_JS(int, AnotherTabPlays, (), {
  var page = window.tidyrushPage;
  return page && page.anotherTabPlays && page.anotherTabPlays() ? 1 : 0;
});

EM_JS(void, StorageRemove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

std::optional<std::string> Read(const std::string& key, Access& access) {
  int status = 0;
  char* text = StorageRead(key.c_str(), &status);
  access = static_cast<Access>(status);
  if (!text) return std::nullopt;
  std::string result(text);
  std::free(text);
  return result;
}
}  // namespace

std::string LocalStoragePreferenceStorage::Describe() const { return std::string("local storage ") + kKey; }

std::string LocalStoragePreferenceStorage::SetAside(const std::string& text) const {
  for (int n = 1;; ++n) {
    const std::string candidate = std::string(kKey) + ".corrupt-" + std::to_string(n);
    Access access;
    Read(candidate, access);
    if (access == Access::Done) continue;
    if (access == Access::Refused || StorageWrite(candidate.c_str(), text.c_str()) != 0) return {};
    return candidate;
  }
}

PreferenceMap LocalStoragePreferenceStorage::Load() {
  Access access;
  const auto text = Read(kKey, access);
  if (access == Access::Missing) return {};
  if (access == Access::Refused) {
    writable_ = false;
    Log::Warning("Preferences: the browser refuses local storage; settings last for this visit only");
    return {};
  }
  PreferenceDocument::Reading reading = PreferenceDocument::Decode(*text);
  for (const std::string& key : reading.dropped)
    Log::Error("Preferences: " + Describe() + ": the value of \"" + key + "\" cannot be read; it was dropped");
  if (!reading.damage && reading.dropped.empty()) return reading.values;

  const std::string problem = reading.damage ? " is unreadable (" + *reading.damage + "); it" : "";
  const std::string aside = SetAside(*text);
  if (aside.empty()) {
    // With the quota full the copy fails while a save may still succeed and
    // would replace the only copy of what could not be read.
    writable_ = false;
    Log::Error("Preferences: " + Describe() + problem + " could not be kept aside; it is left as it is");
    return reading.values;
  }
  if (reading.damage) {
    StorageRemove(kKey);
    Log::Error("Preferences: " + Describe() + problem + " was kept as " + aside + "; starting from defaults");
    return {};
  }
  Log::Warning("Preferences: " + Describe() + " was kept as " + aside + "; the values that could be read stay");
  // Written back at once, so that a closed tab before the next save does not cost them.
  Save(reading.values);
  return reading.values;
}

PreferenceMap LocalStoragePreferenceStorage::ReadBack() {
  Access access;
  const auto text = Read(kKey, access);
  return text ? PreferenceDocument::Decode(*text).values : PreferenceMap{};
}

bool LocalStoragePreferenceStorage::Save(const PreferenceMap& values) {
  // Not a failure: the newer tab holds the newest progress, and this tab's
  // copy may be older, so this tab's saves are over for good.
  if (writesStopped_ || AnotherTabPlays()) {
    if (!writesStopped_) Log::Info("Preferences: the game plays in another tab; this tab no longer saves");
    writesStopped_ = true;
    return true;
  }
  const auto text = PreferenceDocument::Encode(values);
  if (!text) {
    Log::Warning("Preferences: cannot write the store: a key or a text is not UTF-8, or it would pass 1 MB");
    return false;
  }
  if (StorageWrite(kKey, text->c_str()) == 0) return true;
  Log::Warning(std::string("Preferences: the browser refused to write ") + Describe() + " (storage full or off)");
  return false;
}
