#pragma once
// Where analytics events go besides the log: one JSON text per event. The
// backends provide a file (JSON lines); tests keep them in memory.
#include <string>

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // May be called from a worker thread.
  virtual void Write(const std::string& eventLine) = 0;
};
