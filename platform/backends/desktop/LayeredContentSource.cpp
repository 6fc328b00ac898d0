/*
 * Lays one content source over another: a text is read from the lower one only when the upper has
 * none, and listings are merged.
 */
#include "platform/backends/desktop/LayeredContentSource.h"

#include <algorithm>

std::optional<std::string> LayeredContentSource::ReadText(const std::string& path) const {
  if (std::optional<std::string> text = upper_->ReadText(path)) return text;
  return lower_->ReadText(path);
}

std::vector<std::string> LayeredContentSource::ListFiles(const std::string& folder) const {
  std::vector<std::string> files = upper_->ListFiles(folder);
  const std::vector<std::string> lower = lower_->ListFiles(folder);
  files.insert(files.end(), lower.begin(), lower.end());
  std::sort(files.begin(), files.end());
  // Only neighbouring duplicates are dropped, which is why the list is sorted first.
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}
