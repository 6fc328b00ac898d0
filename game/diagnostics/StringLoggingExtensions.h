#pragma once
// Wrap a log message in the log's rich-text markup.
#include <string>

#include "game/diagnostics/Colors.h"

class StringLoggingExtensions {
 public:
  static std::string Colored(const std::string& message, Colors color);
  static std::string Colored(const std::string& message, const std::string& colorCode);
  static std::string Sized(const std::string& message, int size);
  static std::string Bold(const std::string& message);
  static std::string Italics(const std::string& message);
};
