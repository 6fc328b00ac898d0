/*
 * Builds rich-text log messages by putting an opening and a closing tag around the text, which is
 * passed through unescaped, so wrappers can be nested.
 */
#include "game/diagnostics/StringLoggingExtensions.h"

std::string StringLoggingExtensions::Colored(const std::string& message, Colors color) {
  return Colored(message, ColorName(color));
}

// The code goes into the tag unchecked, so any spelling the markup accepts will do.
std::string StringLoggingExtensions::Colored(const std::string& message, const std::string& colorCode) {
  return "<color=" + colorCode + ">" + message + "</color>";
}

std::string StringLoggingExtensions::Sized(const std::string& message, int size) {
  return "<size=" + std::to_string(size) + ">" + message + "</size>";
}

std::string StringLoggingExtensions::Bold(const std::string& message) { return "<b>" + message + "</b>"; }

std::string StringLoggingExtensions::Italics(const std::string& message) { return "<i>" + message + "</i>"; }
