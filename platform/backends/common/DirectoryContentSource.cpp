#include "platform/backends/common/DirectoryContentSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/ResourceStore.h"

namespace fs = std::filesystem;

std::optional<std::string> DirectoryContentSource::ReadText(const std::string& path) const {
  if (!ResourceStore::IsSafePath(path)) return std::nullopt;
  std::error_code error;
  const fs::path file = root_ / path;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::vector<std::string> DirectoryContentSource::ListFiles(const std::string& folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !ResourceStore::IsSafePath(folder)) return out;
  std::error_code error;
  const fs::path start = folder.empty() ? root_ : root_ / folder;
  if (!fs::is_directory(start, error)) return out;
  for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) out.push_back(fs::relative(it->path(), root_, error).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}
