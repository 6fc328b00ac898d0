#pragma once
// UTF-8 as JSON needs it: no stray or overlong bytes, no surrogates, nothing
// above U+10FFFF. Text from outside (files, scripts) is checked before it can
// reach a JSON writer, which refuses anything else.
#include <string_view>

class Utf8 {
 public:
  static bool IsValid(std::string_view text);
};
