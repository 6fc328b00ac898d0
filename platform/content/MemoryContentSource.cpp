/*
 * Answers reads and listings from a map keyed by path, whose order gives ListFiles its sorted
 * result.
 */
#include "platform/content/MemoryContentSource.h"

std::optional<std::string> MemoryContentSource::ReadText(const std::string& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryContentSource::ListFiles(const std::string& folder) const {
  // The added slash keeps "Scenes" from matching "ScenesOld/A.json".
  const std::string prefix = folder.empty() ? "" : folder + "/";
  std::vector<std::string> out;
  for (const auto& [path, text] : files_)
    if (path.starts_with(prefix)) out.push_back(path);
  return out;
}
