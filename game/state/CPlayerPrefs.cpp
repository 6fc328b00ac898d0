/*
 * Keeps typed values in a store of integers and strings. Booleans become the integers 1 and 0;
 * 64-bit, float and double values become text that is parsed strictly on reading. Getters fall
 * back to the caller's default when the key is missing, and numeric text that cannot be read is
 * logged. Stored integers can also pass through an unscrambling step, whose per-key operand comes
 * from the key's characters and the salt and is cached in xorOperands.
 */
#include "game/state/CPlayerPrefs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"

namespace {
const StaticsRegistrar kPlayerPrefsStatics([] {
  Statics::Register("CPlayerPrefs.salt", CPlayerPrefs::salt);
  Statics::Register("CPlayerPrefs._useXor", CPlayerPrefs::_useXor);
  Statics::RegisterReset("CPlayerPrefs.xorOperands", [] { CPlayerPrefs::xorOperands.clear(); });
});

// Shortest text that parses back to the same value.
template <class T>
std::string ExactText(T value) {
  return NumberText::Shortest(value);
}

// Succeeds only if the whole text is one number in the 64-bit range. "12abc" stops early and " 12"
// or "+12" fails at the start, as from_chars skips neither spaces nor a plus sign. The output
// counts only when the result is true.
bool ParseWhole(const std::string& text, std::int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Plain decimal text only: no hexadecimal, no "inf" or "nan", no spaces.
bool ParseReal(const std::string& text, double& out) {
  // strtod alone would accept "0x10", "inf" and leading spaces, so the characters are checked
  // first.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise be mistaken for a new one.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // Overflow is refused but underflow is not: "1e400" fails, while "1e-400" is accepted as a value
  // at or near zero. Text such as "+-" fails because parsing stops before its end.
  return end == text.c_str() + text.size() && !(errno == ERANGE && std::isinf(out));
}

// Stored text that does not parse is outside input: report it and carry on with the default.
void ReportUnreadable(const std::string& key, const std::string& text) {
  Log::Error("CPlayerPrefs: the value '" + text + "' stored under '" + key + "' is not a number");
}

// The key's UTF-16 code units, as the scrambling was defined over them.
std::uint32_t SumOfUtf16Units(const std::string& key) {
  // Decodes UTF-8 and adds up the units: "ab" gives 97 + 98 = 195, and the bytes C3 A9 give the
  // single unit 233. The order of characters does not matter, so "ab" and "ba" have equal sums.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < key.size();) {
    const auto c = static_cast<unsigned char>(key[i]);
    std::uint32_t cp = c;
    std::size_t len = 1;
    // The length tests keep reads inside the key. A lead byte with too few bytes after it falls
    // through to a shorter form, or at the very end counts as its own value.
    if (c >= 0xF0 && i + 3 < key.size()) {
      cp = ((c & 0x07u) << 18) | ((key[i + 1] & 0x3Fu) << 12) | ((key[i + 2] & 0x3Fu) << 6) | (key[i + 3] & 0x3Fu);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < key.size()) {
      cp = ((c & 0x0Fu) << 12) | ((key[i + 1] & 0x3Fu) << 6) | (key[i + 2] & 0x3Fu);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < key.size()) {
      cp = ((c & 0x1Fu) << 6) | (key[i + 1] & 0x3Fu);
      len = 2;
    }
    // Characters above U+FFFF take two units in UTF-16. U+1F600 leaves 0xF600 after the
    // subtraction and adds 0xD83D and 0xDE00.
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      sum += 0xD800u + (cp >> 10);
      sum += 0xDC00u + (cp & 0x3FFu);
    } else {
      sum += cp;
    }
    i += len;
  }
  return sum;
}
}  // namespace

bool CPlayerPrefs::HasKey(const std::string& key) { return Preferences::HasKey(key); }
void CPlayerPrefs::DeleteKey(const std::string& key) { Preferences::DeleteKey(key); }
void CPlayerPrefs::DeleteAll() { Preferences::DeleteAll(); }
void CPlayerPrefs::Save() { Preferences::Save(); }

void CPlayerPrefs::SetInt(const std::string& key, int val) { Preferences::SetInt(key, val); }

// A missing key returns the default untouched, before any unscrambling.
int CPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  if (!Preferences::HasKey(key)) return defaultValue;
  const int stored = Preferences::GetInt(key, 0);
  if (!_useXor) return stored;
  // Undoes an addition followed by an XOR. With operand 6 the plus operand is 4, so a stored 15
  // becomes 15 ^ 6 = 9, then 9 - 4 = 5. The arithmetic is unsigned so that it wraps instead of
  // overflowing.
  const std::int32_t operand = computeXorOperand(key);
  const std::uint32_t unscrambled = (static_cast<std::uint32_t>(stored) ^ static_cast<std::uint32_t>(operand)) -
                                    static_cast<std::uint32_t>(computePlusOperand(operand));
  return static_cast<int>(unscrambled);
}

int CPlayerPrefs::GetInt(const std::string& key) { return GetInt(key, 0); }

void CPlayerPrefs::SetString(const std::string& key, const std::string& val) { Preferences::SetString(key, val); }

std::string CPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  if (!Preferences::HasKey(key)) return defaultValue;
  return Preferences::GetString(key, defaultValue);
}

std::string CPlayerPrefs::GetString(const std::string& key) { return GetString(key, ""); }

void CPlayerPrefs::SetBool(const std::string& key, bool value) { Preferences::SetInt(key, value ? 1 : 0); }

bool CPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  if (!Preferences::HasKey(key)) return defaultValue;
  // Only 1 reads as true; any other number GetInt returns is false.
  return GetInt(key, 0) == 1;
}

void CPlayerPrefs::SetLong(const std::string& key, std::int64_t val) { Preferences::SetString(key, std::to_string(val)); }

// The default is also turned into text, so a missing key takes the same parsing path as a stored
// value. Unreadable text is reported and gives the default.
std::int64_t CPlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
  const std::string text = Preferences::HasKey(key) ? Preferences::GetString(key, std::to_string(defaultValue))
                                                    : std::to_string(defaultValue);
  std::int64_t value = 0;
  if (ParseWhole(text, value)) return value;
  ReportUnreadable(key, text);
  return defaultValue;
}

std::int64_t CPlayerPrefs::GetLong(const std::string& key) { return GetLong(key, 0); }

void CPlayerPrefs::SetFloat(const std::string& key, float val) { Preferences::SetString(key, ExactText(val)); }

// Parsed as a double and then narrowed. Empty stored text counts as unreadable here: it is
// reported and the default returned.
float CPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const std::string text =
      Preferences::HasKey(key) ? Preferences::GetString(key, ExactText(defaultValue)) : ExactText(defaultValue);
  double value = 0;
  if (ParseReal(text, value)) return static_cast<float>(value);
  ReportUnreadable(key, text);
  return defaultValue;
}

float CPlayerPrefs::GetFloat(const std::string& key) { return GetFloat(key, 0.0f); }

void CPlayerPrefs::SetDouble(const std::string& key, double value) { Preferences::SetString(key, ExactText(value)); }

double CPlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
  const std::string text =
      Preferences::HasKey(key) ? Preferences::GetString(key, ExactText(defaultValue)) : ExactText(defaultValue);
  // Unlike GetFloat, empty text gives 0 here, with no report and without using the default.
  if (text.empty()) return 0;
  double value = 0;
  if (ParseReal(text, value)) return value;
  ReportUnreadable(key, text);
  return defaultValue;
}

double CPlayerPrefs::GetDouble(const std::string& key) { return GetDouble(key, 0.0); }

// The operand is the key's unit sum plus the salt: "ab" with the initial salt gives 0x2E5A71 +
// 0xC3 = 0x2E5B34. A cached operand is not recomputed, so the salt has to be set before a key is
// first looked up.
std::int32_t CPlayerPrefs::computeXorOperand(const std::string& key) {
  if (auto it = xorOperands.find(key); it != xorOperands.end()) return it->second;
  const auto operand = static_cast<std::int32_t>(SumOfUtf16Units(key) + static_cast<std::uint32_t>(salt));
  xorOperands[key] = operand;
  return operand;
}

// Keeps each bit whose lower neighbour is also set: 6 (110) and its shift 12 (1100) share only 4.
// The shift is done unsigned, so a high bit simply drops out.
std::int32_t CPlayerPrefs::computePlusOperand(std::int32_t xorOperand) {
  const auto u = static_cast<std::uint32_t>(xorOperand);
  return static_cast<std::int32_t>(u & (u << 1));
}
