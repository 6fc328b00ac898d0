#pragma once
// The native store: one JSON file, replaced whole on every save so that a
// crash or power loss leaves either the old or the new file on disk.
#include <optional>
#include <string>

#include "platform/prefs/PreferenceDocument.h"
#include "platform/prefs/PreferenceStorage.h"

class FilePreferenceStorage : public PreferenceStorage {
 public:
  explicit FilePreferenceStorage(std::string path);
  ~FilePreferenceStorage() override;  // lets go of the store for the next copy
  FilePreferenceStorage(const FilePreferenceStorage&) = delete;
  FilePreferenceStorage& operator=(const FilePreferenceStorage&) = delete;

  // A missing file is an empty store. A symbolic link is followed to its
  // target. A path that holds anything but a plain file (a folder, a device,
  // a FIFO), a file larger than 1 MB, a read-only file and a store another
  // copy of the game holds (an advisory lock on "<path>.lock") are left as
  // they are: Writable() turns false and the game plays on memory. A value
  // that cannot be read is dropped alone; a damaged file is renamed to
  // "<path>.corrupt-<n>" (never over an earlier one) so the player's data can
  // still be rescued by hand, and what could be read is written back at
  // once. Where it cannot be renamed it is left as it is, and not writable.
  PreferenceMap Load() override;
  // Writes "<path>.tmp-<pid>-<n>" (a name of its own, so two copies never
  // share one), flushes it, renames it over the store and flushes the
  // folder. Creates the folder if needed.
  bool Save(const PreferenceMap& values) override;
  PreferenceMap ReadBack() override;
  bool Writable() const override { return writable_; }
  std::string Describe() const override;

  const std::string& Path() const { return path_; }

 private:
  struct Refusal {
    std::string why;
    bool readable;  // the values may still be read (a read-only file, a store in use)
  };
  std::optional<Refusal> CheckPath();
  std::optional<Refusal> TakeLock();
  PreferenceDocument::Reading ReadDocument() const;
  PreferenceMap ReadLeavingAsIs(const PreferenceDocument::Reading& reading) const;
  void LogDropped(const PreferenceDocument::Reading& reading) const;
  void RemoveLeftoverTemps() const;
  std::string SetAside() const;

  std::string path_;  // as given
  std::string file_;  // the file it leads to, links followed
  int lockFd_ = -1;
  bool writable_ = true;
  unsigned saves_ = 0;
};
