#pragma once
// The native store: one JSON file, replaced whole on every save so that a
// crash or power loss leaves either the old or the new file on disk.
#include <string>

#include "platform/prefs/PreferenceStorage.h"

class FilePreferenceStorage : public PreferenceStorage {
 public:
  explicit FilePreferenceStorage(std::string path);

  // A missing file is an empty store. A damaged one is renamed to
  // "<path>.corrupt-<n>" (never over an earlier one) so the player's data can
  // still be rescued by hand, and the game starts from defaults.
  PreferenceMap Load() override;
  // Writes "<path>.tmp", flushes it, renames it over the store and flushes
  // the folder. Creates the folder if needed.
  bool Save(const PreferenceMap& values) override;
  std::string Describe() const override;

  const std::string& Path() const { return path_; }

 private:
  std::string TempPath() const { return path_ + ".tmp"; }
  std::string SetAside() const;

  std::string path_;
};
