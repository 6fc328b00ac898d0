// The analytics service: the dependency check, collection and the event lines.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/backends/headless/HeadlessDevice.h"
#include "platform/content/GameSettings.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/services/BeaconAnalytics.h"
#include "platform/services/BeaconApp.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "tests/support/EngineTest.h"

// The tests run the analytics service against a device with a fixed clock and a sink that keeps
// its lines in memory, so a whole event line can be compared as text. An event reaches the sink
// only after the application instance exists and collection has been switched on, in that order.
// The dependency check is separate: it takes its outcome from a static field, which the settings
// can also set. Sink and device are installed in static services, so TearDown takes them out again
// before the fixture's members are destroyed.
class BeaconAnalyticsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Device::SetBackend(&device);
    BeaconAnalytics::SetSink(sink);
  }
  void TearDown() override {
    BeaconAnalytics::SetSink(nullptr);
    Device::SetBackend(nullptr);
    EngineTest::TearDown();
  }

  HeadlessDevice device{{2026, 3, 4, 9, 30, 0}};
  std::shared_ptr<MemoryAnalyticsSink> sink = std::make_shared<MemoryAnalyticsSink>();
};

TEST_F(BeaconAnalyticsTest, TheDependencyCheckReportsTheSetOutcomeOnALaterFrame) {
  for (auto status : {BeaconDependencyStatus::Available, BeaconDependencyStatus::UnavailableUpdating}) {
    BeaconApp::dependencyCheck = status;
    auto check = BeaconApp::CheckAndFixDependenciesAsync();
    // The task must still be open right after the call, so callers cannot rely on a result within
    // the same frame.
    EXPECT_FALSE(check.IsCompleted());
    Frames(1);
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), status);
  }
  // Name and status convert both ways, but only a full name is accepted: "Missing" is just the
  // tail of one and gives no status.
  EXPECT_EQ(BeaconApp::StatusNamed(BeaconApp::StatusName(BeaconDependencyStatus::UnavailableMissing)),
            BeaconDependencyStatus::UnavailableMissing);
  EXPECT_EQ(BeaconApp::StatusNamed("Missing"), std::nullopt);
}

TEST_F(BeaconAnalyticsTest, TheSettingsChooseTheCheckOutcomeAndABadNameIsRefusedWithAWarning) {
  MemoryContentSource content;
  ResourceStore store(content);
  content.Add("settings.json", R"({ "demoAnalytics": { "dependencyCheck": "UnavailablePermission" } })");
  GameSettings::Load(store);
  BeaconApp::ApplySettings();
  EXPECT_EQ(BeaconApp::dependencyCheck, BeaconDependencyStatus::UnavailablePermission);

  // Adding the same file name again replaces the document, and the settings must be loaded again
  // before they are applied. The refused name leaves the earlier outcome in place.
  content.Add("settings.json", R"({ "demoAnalytics": { "dependencyCheck": "fine" } })");
  GameSettings::Load(store);
  BeaconApp::ApplySettings();
  EXPECT_EQ(BeaconApp::dependencyCheck, BeaconDependencyStatus::UnavailablePermission);
  EXPECT_TRUE(Log::Contains("demoAnalytics.dependencyCheck: not a dependency status: \"fine\""));
}

TEST_F(BeaconAnalyticsTest, EventsAreDroppedUntilCollectionIsOnWhichNeedsTheApplication) {
  BeaconAnalytics::LogEvent("early");
  // Switching collection on before the application exists has no lasting effect, so it has to be
  // repeated after DefaultInstance().
  BeaconAnalytics::SetAnalyticsCollectionEnabled(true);
  EXPECT_TRUE(Log::Contains("Beacon: collection switched before the application was made"));
  BeaconAnalytics::LogEvent("still_early");
  EXPECT_TRUE(sink->lines().empty());

  EXPECT_EQ(BeaconApp::DefaultInstance().name(), "[DEFAULT]");
  BeaconAnalytics::SetAnalyticsCollectionEnabled(true);
  BeaconAnalytics::LogEvent("ready");
  // One line, not three: the two early events were dropped, not held back for later.
  ASSERT_EQ(sink->lines().size(), 1u);
}

TEST_F(BeaconAnalyticsTest, AnEventLineKeepsParameterOrderAndTypesAndGoesToTheLogAndTheSink) {
  BeaconApp::DefaultInstance();
  BeaconAnalytics::SetAnalyticsCollectionEnabled(true);
  // The names are out of alphabetical order to show that nothing sorts them. The number is 2^53 +
  // 1, which a double cannot hold; passing through one would turn its last digit from 3 into 2.
  BeaconAnalytics::LogEvent("shop \"visit\"", {{"zeta", "a\nb"}, {"alpha", std::int64_t{9007199254740993}}});
  ASSERT_EQ(sink->lines().size(), 1u);
  const std::string line = sink->lines()[0];
  EXPECT_EQ(line,
            R"({"time":"2026-03-04T09:30:00","event":"shop \"visit\"","parameters":[{"name":"zeta","value":"a\nb"},)"
            R"({"name":"alpha","value":9007199254740993}]})");
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one event, one line";
  EXPECT_TRUE(Log::Contains("Beacon event " + line));
}
