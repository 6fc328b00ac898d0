#pragma once
// Content that cannot change while the game runs, such as the web build's
// packaged files: every answer is remembered, and one listing of all files
// answers for those that are not there (every template lookup asks for its
// own file first), so nothing is asked twice of a file system that is slow
// to ask (the browser's is JavaScript, and a miss costs as much as a read).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/content/ContentSource.h"

class CachedContentSource final : public ContentSource {
 public:
  explicit CachedContentSource(std::unique_ptr<ContentSource> files) : files_(std::move(files)) {}

  std::optional<std::string> ReadText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder) const override;
  bool fixed() const override { return true; }

 private:
  std::unique_ptr<ContentSource> files_;
  mutable std::optional<std::set<std::string, std::less<>>> existing_;
  mutable std::map<std::string, std::optional<std::string>, std::less<>> texts_;
  mutable std::map<std::string, std::vector<std::string>, std::less<>> listings_;
};
