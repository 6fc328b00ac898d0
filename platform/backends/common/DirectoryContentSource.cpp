#include "platform/backends/common/DirectoryContentSource.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/content/ResourceStore.h"

namespace fs = std::filesystem;

std::optional<std::string> DirectoryContentSource::ReadText(const std::string& path) const {
  if (!ResourceStore::IsSafePath(path)) return std::nullopt;
  // No look before reading: a folder opens but does not read, and asking the
  // file system first doubles the cost where it is slow to ask.
  return ReadFile(root_ / path);
}

std::optional<std::string> DirectoryContentSource::ReadFile(const std::filesystem::path& file) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get())) bytes.append(buffer, n);
  if (std::ferror(in.get())) return std::nullopt;
  return bytes;
}

std::vector<std::string> DirectoryContentSource::ListFiles(const std::string& folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !ResourceStore::IsSafePath(folder)) return out;
  std::error_code error;
  const fs::path start = folder.empty() ? root_ : root_ / folder;
  if (!fs::is_directory(start, error)) return out;
  for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error))
    // Lexically: resolving the paths would ask the file system about every
    // folder of every file, which the browser's answers slowly.
    if (it->is_regular_file(error)) out.push_back(it->path().lexically_relative(root_).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}
