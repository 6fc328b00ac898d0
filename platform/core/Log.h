#pragma once
// The engine's log: three channels, echoed (to stderr unless a backend
// takes the echo) and kept in a bounded
// buffer so tests and the simulator can read what was written.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

enum class LogChannel { Info, Warning, Error };

struct LogLine {
  std::uint64_t sequence;  // grows by one per line for the whole process
  LogChannel channel;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogChannel channel, std::string_view text);

  // Lines written after the line with the given sequence number (0: all kept).
  static std::vector<LogLine> Since(std::uint64_t sequence);
  static std::uint64_t LastSequence();
  static const std::deque<LogLine>& Lines();
  static bool Contains(std::string_view text);
  static void Clear();

  // Tests and the simulator keep stderr quiet; the games echo.
  static void SetEcho(bool echo);
  // Where echoed lines go instead of stderr (none: stderr again). Called
  // with the log's lock held, so it must not log.
  using EchoSink = void (*)(LogChannel channel, std::string_view text);
  static void EchoTo(EchoSink sink);
  static const char* ChannelName(LogChannel channel);
  // "[info] text": how a line reads when echoed, by any sink.
  static std::string EchoedLine(LogChannel channel, std::string_view text);

  static constexpr std::size_t kMaxKept = 20000;
};
