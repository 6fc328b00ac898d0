// The remote configuration service: boolean reading, fetch, cache, throttling, activation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/backends/headless/HeadlessDevice.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteConfigServer.h"
#include "tests/support/EngineTest.h"

// A value travels from the server's document through a fetch into a waiting set, and GetValue
// serves it only after ActivateFetched. Until then defaults answer, and after them a static empty
// value. The fixture plays the server with a document in memory and holds the clock still unless a
// test moves it, since both the cache expiration and the fetch limit are measured against that
// clock. The first test needs none of this and checks only how a text is read as a boolean.
TEST(RemoteConfigValueTest, ReadsTheServiceBooleanFormsInEitherCase) {
  // An expected {} is an empty optional: the text is neither true nor false. The whole text has to
  // match, so an extra letter, a leading space or a trailing line break is enough to rule it out.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"TRUE", true}, {"yes", true}, {"On", true},    {"1", true},     {"t", true},         {"Y", true},
      {"0", false},   {"off", false}, {"", false},    {"No", false},   {"F", false},        {"FALSE", false},
      {"maybe", {}},  {" true", {}},  {"2", {}},      {"yess", {}},    {"true\n", {}},
  };
  for (auto [text, expected] : cases)
    EXPECT_EQ(RemoteConfigValue(text, RemoteConfigValue::Source::Remote).BooleanValue(), expected) << '"' << text << '"';
}

class RemoteConfigTest : public EngineTest {
 protected:
  static constexpr DateTime kStart{2026, 1, 1, 12, 0, 0};

  // The store is made over content, which is declared before it and so outlives it.
  void SetUp() override {
    EngineTest::SetUp();
    Device::SetBackend(&device);
    store = std::make_unique<ResourceStore>(content);
    Serve(R"({ "is_interstitial_show": "yes", "count": 3, "flag": true })");
  }
  // The store goes first, then the device is taken out of the static slot before the member it
  // points to is destroyed.
  void TearDown() override {
    store.reset();
    Device::SetBackend(nullptr);
    EngineTest::TearDown();
  }
  void Serve(const std::string& document) { content.Add(RemoteConfigServer::kFile, document); }
  // Asks for a fetch and runs the frame it finishes in.
  ServiceTask<> Fetch(long long cacheExpirationSeconds) {
    ServiceTask<> task = RemoteConfig::FetchAsync(cacheExpirationSeconds);
    Frames(1);
    return task;
  }
  std::string Active(const std::string& key) { return RemoteConfig::GetValue(key).StringValue(); }

  HeadlessDevice device{kStart};
  MemoryContentSource content;
  std::unique_ptr<ResourceStore> store;
};

TEST_F(RemoteConfigTest, AFetchFinishesOnALaterFrameAndItsValuesServeOnlyOnceActivated) {
  ServiceTask<> task = RemoteConfig::FetchAsync(0);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Pending);
  Frames(1);
  ASSERT_EQ(task.status(), ServiceTask<>::Status::RanToCompletion);
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(RemoteConfig::Info().fetchTime, kStart);

  // The fetch has succeeded, yet the value still comes from the static fallback: fetching alone
  // must not change what the game reads midway.
  EXPECT_EQ(RemoteConfig::GetValue("is_interstitial_show").source(), RemoteConfigValue::Source::Static);
  EXPECT_TRUE(RemoteConfig::Keys().empty());
  EXPECT_TRUE(RemoteConfig::ActivateFetched());
  EXPECT_FALSE(RemoteConfig::ActivateFetched()) << "nothing new to activate";
  EXPECT_EQ(Active("is_interstitial_show"), "yes");
  // Numbers and booleans are kept as text, so 3 reads "3" and true reads "true".
  EXPECT_EQ(Active("count"), "3");
  EXPECT_EQ(Active("flag"), "true");
  // The keys come back in alphabetical order, not in that of the document.
  EXPECT_EQ(RemoteConfig::Keys(), (std::vector<std::string>{"count", "flag", "is_interstitial_show"}));
}

TEST_F(RemoteConfigTest, DefaultsServeUntilAnActiveValueReplacesThemAndUnknownKeysAreEmpty) {
  RemoteConfig::SetDefaults({{"is_interstitial_show", "off"}, {"colour", "blue"}});
  EXPECT_EQ(RemoteConfig::GetValue("colour").source(), RemoteConfigValue::Source::Default);
  EXPECT_EQ(Active("is_interstitial_show"), "off");
  Fetch(0);
  RemoteConfig::ActivateFetched();
  EXPECT_EQ(RemoteConfig::GetValue("is_interstitial_show").source(), RemoteConfigValue::Source::Remote);
  // The server sends no "colour", and activating its values does not remove the default.
  EXPECT_EQ(Active("colour"), "blue");
  const RemoteConfigValue unknown = RemoteConfig::GetValue("nothing");
  EXPECT_EQ(unknown.StringValue(), "");
  EXPECT_EQ(unknown.BooleanValue(), false);
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpirationDoesNotReachTheServer) {
  Fetch(0);
  RemoteConfig::ActivateFetched();
  Serve(R"({ "is_interstitial_show": "no" })");
  // The values are 3600 seconds old and may be 7200 old, so the fetch succeeds without asking the
  // server. The fetch time stays, and there is nothing new to activate.
  device.SetNow(kStart.PlusSeconds(3600));
  EXPECT_EQ(Fetch(7200).status(), ServiceTask<>::Status::RanToCompletion);
  EXPECT_FALSE(RemoteConfig::ActivateFetched());
  EXPECT_EQ(RemoteConfig::Info().fetchTime, kStart);
  EXPECT_EQ(Active("is_interstitial_show"), "yes");

  // One second past the expiration the server is asked again, and the "no" served earlier finally
  // arrives.
  device.SetNow(kStart.PlusSeconds(RemoteConfig::kDefaultCacheExpirationSeconds + 1));
  Fetch(RemoteConfig::kDefaultCacheExpirationSeconds);
  EXPECT_TRUE(RemoteConfig::ActivateFetched());
  EXPECT_EQ(Active("is_interstitial_show"), "no");
}

TEST_F(RemoteConfigTest, TheSixthServerFetchInAnHourIsThrottledUntilTheFirstLeavesTheWindow) {
  for (int i = 0; i < RemoteConfig::kFetchesPerWindow; ++i) {
    // The fetches run at 0, 60, 120, 180 and 240 seconds, so all of them lie in one hour when the
    // sixth comes at 600.
    device.SetNow(kStart.PlusSeconds(60 * i));
    ASSERT_FALSE(Fetch(0).IsFaulted()) << i;
  }
  device.SetNow(kStart.PlusSeconds(600));
  EXPECT_TRUE(Fetch(0).IsFaulted());
  RemoteConfigInfo info = RemoteConfig::Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  // The wait ends when the oldest fetch, at second 0, is 3600 seconds old, not an hour after the
  // refused one.
  EXPECT_EQ(info.throttledEndTime, kStart.PlusSeconds(3600));
  EXPECT_EQ(info.fetchTime, kStart.PlusSeconds(240)) << "the last fetch that got values";

  // The end time itself already counts as outside the window.
  device.SetNow(kStart.PlusSeconds(3600));
  EXPECT_FALSE(Fetch(0).IsFaulted());
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheValuesThatWereActive) {
  // Makes "yes" the active value. Each case then serves "no" first, so a failed fetch that let new
  // values through would show.
  Fetch(0);
  RemoteConfig::ActivateFetched();
  // The arrange step runs after the loop's reset and overrides either the server's answer or its
  // document. A null warning means that no log text is checked.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ServiceTask<>::Status status;
    LastFetchStatus lastStatus;
    FetchFailureReason reason;
    const char* warning;
  };
  // A cancelled fetch leaves the status of the one before: run it first.
  const Case cases[] = {
      {"server cancels", [] { RemoteConfigServer::answer = RemoteConfigServer::Answer::Cancel; },
       ServiceTask<>::Status::Canceled, LastFetchStatus::Success, FetchFailureReason::Error, nullptr},
      {"server fails", [] { RemoteConfigServer::answer = RemoteConfigServer::Answer::Fail; },
       ServiceTask<>::Status::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error, nullptr},
      {"server throttles", [] { RemoteConfigServer::answer = RemoteConfigServer::Answer::Throttled; },
       ServiceTask<>::Status::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled, nullptr},
      {"not JSON", [this] { Serve("{ is_interstitial_show: yes"); }, ServiceTask<>::Status::Faulted,
       LastFetchStatus::Failure, FetchFailureReason::Error, "remote-config.json: not valid JSON"},
      {"a nested value", [this] { Serve(R"({ "is_interstitial_show": { "on": 1 } })"); },
       ServiceTask<>::Status::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error,
       "remote-config.json: is_interstitial_show: expected a text, true/false or a number"},
      {"not an object", [this] { Serve("[1, 2]"); }, ServiceTask<>::Status::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error, "remote-config.json: expected an object of key to value"},
  };
  // With the one above, seven fetches run at the same clock time, more than the hourly limit, yet
  // the last cases expect their own errors. Failed fetches therefore cannot all count towards that
  // limit.
  for (const Case& c : cases) {
    RemoteConfigServer::answer = RemoteConfigServer::Answer::Ok;
    Serve(R"({ "is_interstitial_show": "no" })");
    // Cleared for each case, so a warning from an earlier one cannot satisfy the check.
    Log::Clear();
    c.arrange();
    EXPECT_EQ(Fetch(0).status(), c.status) << c.name;
    const RemoteConfigInfo info = RemoteConfig::Info();
    EXPECT_EQ(info.lastFetchStatus, c.lastStatus) << c.name;
    // The reason is compared only after a failure; in the cancelled case the table's reason is a
    // filler.
    if (c.lastStatus == LastFetchStatus::Failure) {
      EXPECT_EQ(info.lastFetchFailureReason, c.reason) << c.name;
    }
    if (c.warning) {
      EXPECT_TRUE(Log::Contains(c.warning)) << c.name;
    }
    EXPECT_FALSE(RemoteConfig::ActivateFetched()) << c.name;
    EXPECT_EQ(Active("is_interstitial_show"), "yes") << c.name;
  }
}

TEST_F(RemoteConfigTest, ANegativeCacheExpirationIsAnInvalidRequest) {
  // The request faults because of its argument, and the reason tells it apart from a server error
  // or throttling.
  EXPECT_TRUE(Fetch(-1).IsFaulted());
  EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, FetchFailureReason::Invalid);
}

TEST_F(RemoteConfigTest, TheServerWithoutItsFileServesWhatTestsSetAndValuesSetLieOverTheFile) {
  // The file says 3 for "count" and the set value 4 wins, while keys that were not set still come
  // from the file.
  RemoteConfigServer::SetValue("count", "4");
  Fetch(0);
  RemoteConfig::ActivateFetched();
  EXPECT_EQ(Active("count"), "4");
  EXPECT_EQ(Active("is_interstitial_show"), "yes");

  content.Remove(RemoteConfigServer::kFile);
  device.SetNow(kStart.PlusSeconds(60));
  EXPECT_FALSE(Fetch(0).IsFaulted());
  RemoteConfig::ActivateFetched();
  // Activation replaces the whole active set instead of merging into it: with the file gone,
  // "is_interstitial_show" disappears and only the set value is left.
  EXPECT_EQ(RemoteConfig::Keys(), std::vector<std::string>{"count"});
}
