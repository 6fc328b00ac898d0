#pragma once
// Typed operations over the preference store that it lacks itself: 64-bit
// integers, doubles, booleans and floats kept as text, defaults for missing
// keys, and an optional unscrambling of stored integers (off unless switched on).
#include <cstdint>
#include <map>
#include <string>

class CPlayerPrefs {
 public:
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  static void SetInt(const std::string& key, int val);
  static int GetInt(const std::string& key, int defaultValue);
  static int GetInt(const std::string& key);
  static void SetString(const std::string& key, const std::string& val);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::string GetString(const std::string& key);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetLong(const std::string& key, std::int64_t val);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
  static std::int64_t GetLong(const std::string& key);
  static void SetFloat(const std::string& key, float val);
  static float GetFloat(const std::string& key, float defaultValue);
  static float GetFloat(const std::string& key);
  static void SetDouble(const std::string& key, double value);
  static double GetDouble(const std::string& key, double defaultValue);
  static double GetDouble(const std::string& key);

  static void setSalt(int s) { salt = s; }
  static void useXor(bool use) { _useXor = use; }

  static inline std::map<std::string, std::int32_t> xorOperands;
  static inline std::int32_t salt = 0x2E5A71;
  static inline bool _useXor = false;

 private:
  static std::int32_t computeXorOperand(const std::string& key);
  static std::int32_t computePlusOperand(std::int32_t xorOperand);
};
