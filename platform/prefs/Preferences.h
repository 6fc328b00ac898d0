#pragma once
// The persistent key-value store the game calls: integers, floats and texts.
// A key holds one type; reading it as another type gives the default.
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStorage.h"

class Preferences {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes to the storage; also done on application pause and quit.
  static void Save();

  // The backend attaches its storage at boot; its values then replace those in
  // memory. Without one, values live in memory only. Detach keeps the values.
  static void Attach(std::unique_ptr<PreferenceStorage> storage);
  static void Detach();
  static const PreferenceMap& Values();

  // An integer that only grows, such as progress: a save never writes it
  // below what the storage already holds (another copy of the game may have
  // saved more since), and takes the stored value into memory too. Set once
  // at program start; a program reset keeps it.
  static void KeepHighest(const std::string& key);
  // The backend's store had to be left untouched at attach (the storage
  // said why in the log), so this run's values live in memory only.
  static bool StorageRefused();
};
