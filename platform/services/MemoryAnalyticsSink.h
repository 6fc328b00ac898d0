#pragma once
// Keeps every event line, for tests and for backends without a file system.
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"

class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  void Write(const std::string& eventLine) override;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};
