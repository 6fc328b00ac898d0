#pragma once
// The browser's store: the whole preference document in one local storage
// item, which the browser replaces at once, so a closed tab or a crash leaves
// the old or the new store. A damaged item is moved to "<key>.corrupt-<n>"
// (never over an earlier one) and the game starts from defaults. Where the
// browser refuses local storage (some private modes), values live for the
// visit only. While the game plays in another tab of the same site, this
// tab writes nothing (the page decides which tab plays).
#include <string>

#include "platform/prefs/PreferenceStorage.h"

class LocalStoragePreferenceStorage : public PreferenceStorage {
 public:
  static constexpr const char* kKey = "tidyrush.prefs";

  PreferenceMap Load() override;
  bool Save(const PreferenceMap& values) override;
  std::string Describe() const override;

 private:
  std::string SetAside(const std::string& text) const;

  bool writesStopped_ = false;
};
