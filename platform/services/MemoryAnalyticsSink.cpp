/*
 * Appends event lines under a mutex and hands out copies of the whole list.
 */
#include "platform/services/MemoryAnalyticsSink.h"

void MemoryAnalyticsSink::Write(const std::string& eventLine) {
  std::lock_guard lock(mutex_);
  lines_.push_back(eventLine);
}

std::vector<std::string> MemoryAnalyticsSink::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}
