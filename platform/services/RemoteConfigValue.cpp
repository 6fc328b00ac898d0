/*
 * Reads a value's text as a boolean by lowering the letters of a copy and looking the whole text
 * up in two word lists.
 */
#include "platform/services/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 6> kTrue{"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalse{"0", "false", "f", "no", "n", "off", ""};
}  // namespace

std::optional<bool> RemoteConfigValue::BooleanValue() const {
  std::string lower = text_;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), lower) != kFalse.end()) return false;
  // "YES" was lowered and matched above; "2", or " true" with its leading space, ends here.
  return std::nullopt;
}
