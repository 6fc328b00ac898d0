#pragma once
// Content held in memory, for tests and tools that make content on the fly.
#include <map>
#include <string>

#include "platform/content/ContentSource.h"

class MemoryContentSource final : public ContentSource {
 public:
  void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
  void Remove(const std::string& path) { files_.erase(path); }

  std::optional<std::string> ReadText(const std::string& path) const override;
  std::vector<std::string> ListFiles(const std::string& folder) const override;

 private:
  std::map<std::string, std::string> files_;
};
