#pragma once
// The browser's store: the whole preference document in one local storage
// item, which the browser replaces at once, so a closed tab or a crash leaves
// the old or the new store. A value that cannot be read is dropped alone; a
// damaged item is copied to "<key>.corrupt-<n>" (never over an earlier one)
// and what could be read is written back (nothing: the game starts from
// defaults). Where the copy cannot be made (the quota is full) the item is
// left as it is and the store is not writable. Where the browser refuses local
// storage (some private modes), values live for the visit only. While the game
// plays in another tab of the same site, this tab writes nothing (the page
// decides which tab plays).
#include <string>

#include "platform/prefs/PreferenceStorage.h"

class LocalStoragePreferenceStorage : public PreferenceStorage {
 public:
  static constexpr const char* kKey = "tidyrush.prefs";

  PreferenceMap Load() override;
  bool Save(const PreferenceMap& values) override;
  PreferenceMap ReadBack() override;
  bool Writable() const override { return writable_; }
  std::string Describe() const override;

 private:
  std::string SetAside(const std::string& text) const;

  bool writable_ = true;
  bool writesStopped_ = false;
};
