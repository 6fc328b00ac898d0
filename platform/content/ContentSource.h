#pragma once
// Where content files come from: a folder on disk for the games, memory for
// tests. Paths are relative to the content folder, with forward slashes and
// their extension ("Scenes/Home.json", "settings.json").
#include <optional>
#include <string>
#include <vector>

class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The whole file as text, or nothing when there is no such file.
  virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
  // Every file below `folder` ("" for all), deepest levels included, sorted.
  virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;
  // True when no answer can change while the game runs, so a document read
  // once need not be read again to see whether it changed.
  virtual bool fixed() const { return false; }
};
