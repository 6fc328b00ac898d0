#pragma once
// Content files in a folder on disk (the games' "content" folder).
#include <filesystem>

#include "platform/content/ContentSource.h"

class DirectoryContentSource final : public ContentSource {
 public:
  explicit DirectoryContentSource(std::filesystem::path root) : root_(std::move(root)) {}

  // Paths that would leave the folder are not read.
  std::optional<std::string> ReadText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder) const override;

  // A whole file's bytes, or nothing when it cannot be read. C stdio, as the
  // file streams would bring their locale machinery into the web build.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
};
