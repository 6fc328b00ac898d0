// Simulator scripts as the simulator reads them, run on a game without
// content: any text ends as passed, failed or refused at a line, never in a
// fault. Scripts that would wait for long, or write files, are left out.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "apps/sim/ScriptRunner.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

namespace {
constexpr double kMostSeconds = 5;

bool IsNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

// Quotes only group words, so they are dropped before looking. A drag's
// duration is its last word.
bool QuickAndHarmless(const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  while (std::getline(lines, line)) {
    std::string bare;
    for (char c : line)
      if (c != '"') bare.push_back(c);
    if (bare.find("file=") != std::string::npos) return false;
    std::istringstream wordsOfLine(bare);
    std::vector<std::string> words;
    for (std::string w; wordsOfLine >> w;) words.push_back(w);
    if (words.empty()) continue;
    double value = 0;
    if (words[0] == "wait" || words[0] == "frames") {
      const double most = words[0] == "frames" ? kMostSeconds * 60 : kMostSeconds;
      for (std::size_t i = 1; i < words.size(); ++i)
        if (IsNumber(words[i], value) && !(std::fabs(value) <= most)) return false;
    } else if (words[0] == "drag" && IsNumber(words.back(), value) && !(std::fabs(value) <= kMostSeconds)) {
      return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!QuickAndHarmless(script)) return -1;
  Log::SetEcho(false);
  Log::Clear();
  HeadlessRuntime runtime(HeadlessOptions{});
  std::ostringstream out, err;
  ScriptRunner runner(runtime, out, err);
  std::istringstream in(script);
  const int outcome = runner.Run(in);
  if (outcome < ScriptRunner::Passed || outcome > ScriptRunner::ScriptError) __builtin_trap();
  return 0;
}
