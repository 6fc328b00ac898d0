#include "apps/monkey/Monkey.h"

#include <sstream>

#include "platform/core/Statics.h"
#include "tests/support/GameHarness.h"

namespace {
MonkeyOptions Options(std::uint64_t seed, long long events) {
  MonkeyOptions o;
  o.contentDir = std::string(TIDY_SOURCE_DIR) + "/content";
  o.seed = seed;
  o.events = events;
  return o;
}

// From the splash screen into the rooms on what the screens offer, with
// every rule holding.
TEST(MonkeyTest, ShortRunsGetFromTheSplashScreenIntoARoom) {
  bool roomReached = false;
  for (std::uint64_t seed : {1, 3, 5}) {
    std::ostringstream out;
    Monkey monkey(Options(seed, 300), out);
    ASSERT_EQ(monkey.Run(), 0) << out.str();
    EXPECT_EQ(monkey.eventsDone(), 300);
    EXPECT_TRUE(monkey.scenesReached().contains("Home")) << out.str();
    EXPECT_NE(out.str().find("monkey: passed 300 events"), std::string::npos) << out.str();
    roomReached |= monkey.scenesReached().contains("Room");
  }
  EXPECT_TRUE(roomReached);
}

// A seed names one run, so a failure it reports can be played again.
TEST(MonkeyTest, TheSameSeedPlaysTheSameGame) {
  std::string dumps[2];
  for (std::string& dump : dumps) {
    std::ostringstream out;
    Monkey monkey(Options(11, 150), out);
    monkey.Run();
    dump = Statics::Dump().dump();
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}
}  // namespace
