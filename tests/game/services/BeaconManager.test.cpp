// The analytics component: start-up, readiness, and the game's events by name.
#include "game/services/BeaconManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/services/BeaconAnalytics.h"
#include "platform/services/BeaconApp.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "tests/support/GameHarness.h"

namespace {
// Each test runs in a freshly booted game whose analytics events go to an in-memory sink, so what
// the component sent can be read back line by line. The component itself comes from its prefab
// through Make(), never from a bare constructor.
class BeaconManagerTest : public GameHarness {
 protected:
  void SetUp() override {
    Boot();
    // The sink is in place before a test body creates the component, so even an event sent in its
    // first frame would show up in it.
    BeaconAnalytics::SetSink(sink);
  }
  void TearDown() override {
    // The sink is held in static state and would otherwise stay installed after this fixture is
    // gone.
    BeaconAnalytics::SetSink(nullptr);
    GameHarness::TearDown();
  }
  // Made as the first scene makes it; its first frame starts the check.
  BeaconManager* Make() {
    // The prefab route also gives the component the scene object whose survival across loads is
    // tested below. After the single frame here the dependency check is still pending, and it
    // takes one more frame before IsInitialized can turn true.
    SceneObject* o = ResourceStore::Current().LoadTemplate("Prefabs/BeaconManager")->Instantiate();
    Frames(1);
    return o->GetComponent<BeaconManager>();
  }
  // Each sink line is one complete JSON document. A malformed line makes parse throw, which fails
  // the test instead of passing unnoticed.
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    for (const auto& line : sink->lines()) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  // Both the channel and the whole text must match, so the spacing inside the debug lines is part
  // of what is tested. LogHas, by contrast, is used here with mere parts of a line.
  static bool ErrorLine(const std::string& text) {
    for (const auto& line : Log::Since(0))
      if (line.channel == LogChannel::Error && line.text == text) return true;
    return false;
  }

  std::shared_ptr<MemoryAnalyticsSink> sink = std::make_shared<MemoryAnalyticsSink>();
};

// The event is sent in the gap between frame 1, which starts the check, and frame 2, which
// completes it. In that gap the debug line is still logged, but nothing reaches the sink.
TEST_F(BeaconManagerTest, EventsBeforeTheCheckCompletesWriteOnlyTheirDebugLines) {
  std::vector<int> announced;
  // Both handlers are attached before the component exists, so neither can miss the announcement.
  // The distinct numbers reveal the calling order as well as the count.
  BeaconManager::OnBeaconInitialized += [&] { announced.push_back(1); };
  BeaconManager::OnBeaconInitialized += [&] { announced.push_back(2); };
  BeaconManager* beacon = Make();
  EXPECT_EQ(BeaconManager::Ins, beacon);
  EXPECT_TRUE(beacon->object().survivesLoad());
  EXPECT_TRUE(LogHas("Beacon Initialize"));

  beacon->BeaconLogEvent_Level_Start(1, 2);
  EXPECT_TRUE(ErrorLine("level_start:     arenaId: 1,   levelId: 2"));
  EXPECT_FALSE(beacon->IsInitialized);

  Frames(1);
  EXPECT_TRUE(beacon->IsInitialized);
  EXPECT_TRUE(LogHas("*********** Beacon Initialized **********"));
  EXPECT_EQ(announced, (std::vector<int>{1, 2}));
  // This is read after initialization, so it also rules out that the early event was queued and
  // sent late.
  EXPECT_TRUE(sink->lines().empty()) << "the early event was dropped";
  beacon->BeaconLogEvent_Level_Start(1, 2);
  ASSERT_EQ(sink->lines().size(), 1u);
  // Sixty further frames give a repeated announcement time to appear; the size stays 2, one call
  // per handler.
  Frames(60);
  EXPECT_EQ(announced.size(), 2u) << "announced once";
}

TEST_F(BeaconManagerTest, EachOperationSendsItsEventNamesAndParameters) {
  using Params = nlohmann::json;
  // One row holds a call and what it must leave behind: one sink event and at most one line on the
  // error channel.
  struct Case {
    const char* name;
    std::function<void(BeaconManager&)> call;
    const char* debugLine;  // "": none
    const char* event;
    Params parameters;
  };
  // Parameters are compared as JSON values, so their order and types count: the currency amount
  // must be the number 2, while a level is the text "level_7". The arena id goes into the
  // parameter name, so arena 2 and level 7 give arena_2_level_id with the value level_7. Leaving
  // out the stars switches a level end to the "continued" name.
  const Case cases[] = {
      {"free event", [](BeaconManager& b) { b.BeaconLogEvent("shop_opened"); }, "", "shop_opened", Params::array()},
      {"tutorial start", [](BeaconManager& b) { b.BeaconLogEvent_Tutorial_Start(); }, "tutorial_start",
       BeaconAnalytics::EventTutorialBegin, Params::array()},
      {"tutorial complete", [](BeaconManager& b) { b.BeaconLogEvent_Tutorial_Complete(); }, "tutorial_complete",
       BeaconAnalytics::EventTutorialComplete, Params::array()},
      {"level start", [](BeaconManager& b) { b.BeaconLogEvent_Level_Start(2, 7); },
       "level_start:     arenaId: 2,   levelId: 7", "level_start",
       Params::parse(R"([{"name":"arena_2_level_id","value":"level_7"}])")},
      {"level end with stars", [](BeaconManager& b) { b.BeaconLogEvent_Level_End(1, 3, 2); },
       "level_end:     arenaId: 1,   levelId: 3,   stars: 2", "level_end",
       Params::parse(R"([{"name":"arena_1_level_id","value":"level_3"},)"
                     R"({"name":"arena_1_2stars_level_id","value":"level_3"}])")},
      {"level end continued", [](BeaconManager& b) { b.BeaconLogEvent_Level_End(1, 3); },
       "level_end:     arenaId: 1,   levelId: 3", "level_end",
       Params::parse(R"([{"name":"arena_1_continued_level_id","value":"level_3"}])")},
      {"upgrade", [](BeaconManager& b) { b.BeaconLogEvent_Upgrade_Level(4, 11); },
       "upgrade_at_level:     arenaId: 4,   levelId: 11", "upgrade_at_level",
       Params::parse(R"([{"name":"arena_4_level_id","value":"level_11"}])")},
      {"rewarded video", [](BeaconManager& b) { b.BeaconLogEvent_Rewarded_Video_Play("Hint Button / room 3"); },
       "rewarded_video_play:     location: Hint Button / room 3,   ", "rewarded_video_play",
       Params::parse(R"([{"name":"location","value":"Hint Button / room 3"}])")},
      {"earn", [](BeaconManager& b) { b.BeaconLogEvent_EventEarnVirtualCurrency("hints", 2); }, "",
       BeaconAnalytics::EventEarnVirtualCurrency,
       Params::parse(R"([{"name":"virtual_currency_name","value":"hints"},{"name":"value","value":2}])")},
      {"spend", [](BeaconManager& b) { b.BeaconLogEvent_EventSpendVirtualCurrency("time", 30); }, "",
       BeaconAnalytics::EventSpendVirtualCurrency,
       Params::parse(R"([{"name":"virtual_currency_name","value":"time"},{"name":"value","value":30}])")},
  };
  BeaconManager* beacon = Make();
  // Make() has run the first frame; this second one completes the check, without which the calls
  // below would send nothing.
  Frames(1);
  ASSERT_TRUE(beacon->IsInitialized);
  for (const Case& c : cases) {
    const std::size_t before = sink->lines().size();
    // Remembering the last log sequence number limits the search below to lines this one call
    // wrote.
    const std::uint64_t logBefore = Log::LastSequence();
    c.call(*beacon);
    // This has to stop the test on failure, because with no new event back() would return the
    // previous case's event, or read from an empty vector.
    ASSERT_EQ(sink->lines().size(), before + 1) << c.name;
    const nlohmann::json event = Events().back();
    EXPECT_EQ(event["event"], c.event) << c.name;
    EXPECT_EQ(event["parameters"], c.parameters) << c.name;
    int errorLines = 0;
    for (const auto& line : Log::Since(logBefore)) {
      if (line.channel != LogChannel::Error) continue;
      ++errorLines;
      // For a case with an empty debugLine, an unexpected error line fails here as well as in the
      // count below.
      EXPECT_EQ(line.text, c.debugLine) << c.name;
    }
    // The first character of debugLine is the terminating zero when the text is empty, so the
    // expected count is 0 then and 1 otherwise.
    EXPECT_EQ(errorLines, *c.debugLine ? 1 : 0) << c.name;
  }
}

TEST_F(BeaconManagerTest, AFailedCheckIsLoggedOnceAndLeavesTheGameWithoutAnalytics) {
  // The outcome must be set before Make(), whose first frame starts the check.
  BeaconApp::dependencyCheck = BeaconDependencyStatus::UnavailableMissing;
  int announced = 0;
  BeaconManager::OnBeaconInitialized += [&] { ++announced; };
  BeaconManager* beacon = Make();
  // Success would need just two frames, so thirty leave ample room for a late initialization or a
  // repeated attempt.
  Frames(30);
  beacon->BeaconLogEvent_Tutorial_Start();
  beacon->BeaconLogEvent("anything");
  EXPECT_TRUE(ErrorLine("Could not resolve all Beacon dependencies: UnavailableMissing"));
  // The "Beacon Initialize" line from start-up does not contain this longer text, so it cannot be
  // mistaken for success.
  EXPECT_FALSE(LogHas("Beacon Initialized"));
  EXPECT_FALSE(beacon->IsInitialized);
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(sink->lines().empty());
}
}  // namespace
