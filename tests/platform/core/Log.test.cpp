#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> gEchoed;

void Collect(LogChannel channel, std::string_view text) {
  gEchoed.push_back(std::string(Log::ChannelName(channel)) + ":" + std::string(text));
}

// The browser takes the echo to send it to the page once a frame; what it
// is handed must be every line, in order, and nothing while echo is off.
TEST(LogTest, AnEchoSinkGetsEachLineWithItsChannelOnlyWhileEchoing) {
  gEchoed.clear();
  Log::EchoTo(Collect);
  Log::SetEcho(true);
  Log::Info("first");
  Log::Error("second");
  Log::SetEcho(false);
  Log::Warning("quiet");
  Log::EchoTo(nullptr);

  EXPECT_EQ(gEchoed, (std::vector<std::string>{"info:first", "error:second"}));
  EXPECT_TRUE(Log::Contains("quiet"));  // kept, though not echoed
}
}  // namespace
