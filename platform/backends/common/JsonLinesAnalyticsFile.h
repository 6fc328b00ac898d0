#pragma once
// Analytics events appended to a file, one JSON text per line, flushed per
// event so a crash loses nothing already sent. The folder is made when
// missing; a file that cannot be written is reported once with a warning
// line and its events are dropped.
#include <fstream>
#include <mutex>
#include <string>

#include "platform/services/AnalyticsSink.h"

class JsonLinesAnalyticsFile : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsFile(std::string path) : path_(std::move(path)) {}

  void Write(const std::string& eventLine) override;
  const std::string& path() const { return path_; }

 private:
  bool Open();

  std::string path_;
  std::mutex mutex_;
  std::ofstream file_;
  bool failed_ = false;
};
