#pragma once
// Reads JSON text without exceptions (the web build has none), keeping
// nlohmann's description of where the text went wrong.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class JsonText {
 public:
  // Arrays and objects nested deeper than this are refused before anything
  // walks them: copying, comparing and writing a value recurse once a level,
  // and a few hundred thousand levels overflow the stack. Content nests a
  // scene's objects two levels apiece and stays far below it.
  static constexpr int kMaxDepth = 256;

  // Where the text first opens a level deeper than kMaxDepth (the offset just
  // past that bracket), or nothing when it nests no deeper.
  static std::optional<std::size_t> TooDeepAt(const std::string& text);
  // The document, or nothing with `error` saying where and why it is not JSON
  // (always with its line and column).
  static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
};
