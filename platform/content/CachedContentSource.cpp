/*
 * Keeps the wrapped source's answers in memory. The first read lists all files once; paths outside
 * that listing count as missing without a read.
 */
#include "platform/content/CachedContentSource.h"

std::optional<std::string> CachedContentSource::ReadText(const std::string& path) const {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  if (!existing_) {
    const std::vector<std::string> all = ListFiles("");
    existing_.emplace(all.begin(), all.end());
  }
  std::optional<std::string> text = existing_->contains(path) ? files_->ReadText(path) : std::nullopt;
  // Misses are stored as nullopt, so they too are answered from texts_ next time.
  return texts_.emplace(path, std::move(text)).first->second;
}

std::vector<std::string> CachedContentSource::ListFiles(const std::string& folder) const {
  auto it = listings_.find(folder);
  if (it == listings_.end()) it = listings_.emplace(folder, files_->ListFiles(folder)).first;
  return it->second;
}
