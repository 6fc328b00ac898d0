/*
 * Holds one map that Load and ReadBack both return as a copy and a successful Save replaces whole;
 * a refused Save changes nothing.
 */
#include "platform/prefs/MemoryPreferenceStorage.h"

MemoryPreferenceStorage::MemoryPreferenceStorage(PreferenceMap seed) : saved_(std::move(seed)) {}

PreferenceMap MemoryPreferenceStorage::Load() { return saved_; }

bool MemoryPreferenceStorage::Save(const PreferenceMap& values) {
  if (failSaves_) return false;
  saved_ = values;
  ++saveCount_;
  return true;
}

PreferenceMap MemoryPreferenceStorage::ReadBack() { return saved_; }

std::string MemoryPreferenceStorage::Describe() const { return "memory store"; }
