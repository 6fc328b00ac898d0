#pragma once
// A store that lives in memory, for tests and the headless harness: it can
// start with values, remembers what was saved last and how often, and can be
// told to refuse saves like a full disk would. The game also falls back on
// one when the real store must be left untouched.
#include "platform/prefs/PreferenceStorage.h"

class MemoryPreferenceStorage : public PreferenceStorage {
 public:
  explicit MemoryPreferenceStorage(PreferenceMap seed = {});

  PreferenceMap Load() override;
  bool Save(const PreferenceMap& values) override;
  PreferenceMap ReadBack() override;
  std::string Describe() const override;

  const PreferenceMap& Saved() const { return saved_; }
  // Stands for another copy of the game saving into the same store.
  void SetSaved(PreferenceMap values) { saved_ = std::move(values); }
  int SaveCount() const { return saveCount_; }  // successful saves only
  void SetFailSaves(bool fail) { failSaves_ = fail; }

 private:
  PreferenceMap saved_;
  int saveCount_ = 0;
  bool failSaves_ = false;
};
