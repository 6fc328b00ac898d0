#pragma once
// Small text helpers shared by the engine and the game.
#include <string>
#include <string_view>
#include <vector>

class Strings {
 public:
  // Every `from` replaced by `to`, scanning left to right past each replacement.
  static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
  // The names of an object path ("A//B/" gives A and B); views into `path`.
  static std::vector<std::string_view> SplitPath(std::string_view path);
};
