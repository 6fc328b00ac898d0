/*
 * Appends each event as a line under a lock, opening the file at the first write; the first
 * failure sets `failed_`, after which each write returns early, so an instance warns at most once.
 */
#include "platform/backends/common/JsonLinesAnalyticsFile.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

void JsonLinesAnalyticsFile::Write(const std::string& eventLine) {
  std::lock_guard lock(mutex_);
  if (!Open()) return;
  file_ << eventLine << '\n';
  file_.flush();
  if (!file_) {
    failed_ = true;
    Log::Warning("Analytics: cannot write to " + path_ + "; further events go to the log only");
  }
}

// Call with the mutex held, as it reads and changes `file_` and `failed_`.
bool JsonLinesAnalyticsFile::Open() {
  if (failed_) return false;
  if (file_.is_open()) return true;
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be opened
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  file_.open(path_, std::ios::app);
  if (file_.is_open()) return true;
  failed_ = true;
  Log::Warning("Analytics: cannot open " + path_ + "; events go to the log only");
  return false;
}
