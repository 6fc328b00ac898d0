/*
 * Stores log lines in one process-wide state and passes them on to a sink or to stderr. Info,
 * Warning and Error all go through Write, which numbers, stores and echoes a line under a single
 * lock, so lines from several threads keep one order. Readers can remember LastSequence and later
 * ask Since for what came after it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;  // workers (service completions) may log too
  std::deque<LogLine> lines;
  std::uint64_t sequence = 0;
  bool echo = true;
  Log::EchoSink sink = nullptr;
};
// Built on first use, so logging already works while other files' statics are being initialised.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogChannel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogChannel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogChannel::Error, text); }

void Log::Write(LogChannel channel, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Incremented first, so the first line is number 1 and Since(0) matches everything kept.
  s.lines.push_back({++s.sequence, channel, std::string(text)});
  if (s.lines.size() > kMaxKept) s.lines.pop_front();
  // Silencing the echo does not stop lines from being kept.
  if (!s.echo) return;
  if (s.sink) {
    s.sink(channel, text);
    return;
  }
  std::fprintf(stderr, "%s\n", EchoedLine(channel, text).c_str());
  if (channel != LogChannel::Info) std::fflush(stderr);
}

std::vector<LogLine> Log::Since(std::uint64_t sequence) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  for (const auto& line : s.lines)
    if (line.sequence > sequence) out.push_back(line);
  return out;
}

std::uint64_t Log::LastSequence() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.sequence;
}

const std::deque<LogLine>& Log::Lines() { return State().lines; }

bool Log::Contains(std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& line : s.lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

// The sequence keeps counting, so a number remembered before the clear still works with Since.
void Log::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void Log::SetEcho(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::EchoTo(EchoSink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = sink;
}

std::string Log::EchoedLine(LogChannel channel, std::string_view text) {
  return std::string("[") + ChannelName(channel) + "] " + std::string(text);
}

const char* Log::ChannelName(LogChannel channel) {
  switch (channel) {
    case LogChannel::Info: return "info";
    case LogChannel::Warning: return "warning";
    case LogChannel::Error: return "error";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}
