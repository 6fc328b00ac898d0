#pragma once
// Reads JSON text without exceptions (the web build has none), keeping
// nlohmann's description of where the text went wrong.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class JsonText {
 public:
  // The document, or nothing with `error` saying where and why it is not JSON.
  static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
};
