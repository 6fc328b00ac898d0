// The remote switch from start-up to AdsManager: the whole chain of the
// first scene's services, with the remote side set per case.
#include "game/services/BeaconRemoteConfig.h"

#include <string>
#include <vector>

#include "game/services/AdsManager.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/services/BeaconApp.h"
#include "platform/services/RemoteConfigServer.h"
#include "tests/support/GameHarness.h"

namespace {
// The tests drive the services through their prefabs and frames alone, then judge the result by
// the ads switch and the log.
class BeaconRemoteConfigTest : public GameHarness {
 protected:
  void SetUp() override { Boot(); }

  // The services as the first scene holds them, with the switch as the scene content sets it.
  void StartServices(bool interstitialsAtStart) {
    // AdsManager is created first so that it exists by the time the remote value is applied. The
    // other two follow before any frame runs, so the config component is there when analytics
    // becomes ready.
    for (const char* prefab : {"Prefabs/AdsManager", "Prefabs/BeaconManager", "Prefabs/BeaconRemoteConfig"})
      ResourceStore::Current().LoadTemplate(prefab)->Instantiate();
    ads = AdsManager::Instance();
    // Setting the switch before the first frame makes it the value the routine later logs as
    // "before".
    ads->isInterstitialShow = interstitialsAtStart;
    // Six frames are enough for the whole chain: analytics check, defaults, fetch, activation and
    // the write to the switch.
    Frames(6);
  }
  // The lines of the sequence, in order.
  static std::vector<std::string> SequenceLines() {
    // rfind with position 0 is a starts-with test. Filtering by prefix leaves out the analytics
    // component's own lines and other start-up output.
    std::vector<std::string> lines;
    for (const auto& line : Log::Since(0))
      if (line.text.rfind("--", 0) == 0 || line.text.rfind("Fetch", 0) == 0 || line.text.rfind("****** ", 0) == 0 ||
          line.text.rfind("Remote data", 0) == 0 || line.text.rfind("Latest", 0) == 0 || line.text.rfind("key: ", 0) == 0)
        lines.push_back(line.text);
    return lines;
  }

  // Null until StartServices runs; the test without an ads component never sets it.
  AdsManager* ads = nullptr;
};

TEST_F(BeaconRemoteConfigTest, OnceAnalyticsIsReadyTheRemoteValueBecomesTheInterstitialSwitch) {
  RemoteConfigServer::SetValue("is_interstitial_show", "TRUE");
  StartServices(false);
  EXPECT_TRUE(ads->isInterstitialShow);
  // The whole list is compared, so an additional, missing or swapped line fails. No "key: " line
  // follows --DisplayAllKeys--, because nothing is active yet at that point of the first run.
  EXPECT_EQ(SequenceLines(), (std::vector<std::string>{
                                 "--SetDefaultData--",
                                 "--DisplayAllKeys--",
                                 "--FetchDataAsync--",
                                 "--FetchDataComplete--",
                                 "Fetch completed successfully!",
                                 "Remote data loaded and ready (last fetch time 2026-01-01T12:00:00).",
                                 "--SetConfigData--",
                                 "****** isInterstitialShow before ******False",
                                 "****** isInterstitialShow after ******True",
                                 "****** Remote Data Set ******",
                             }));
  EXPECT_TRUE(BeaconRemoteConfig::Ins->object().survivesLoad());

  // By now the fetched value is active, so going through the defaults step again lists the key
  // that the first run could not show.
  BeaconRemoteConfig::Ins->SetDefaultData();
  EXPECT_TRUE(LogHas("key: is_interstitial_show")) << "the activated key is listed";
}

TEST_F(BeaconRemoteConfigTest, RemoteTextsTurnInterstitialsOnOrOffAndAnUnreadableOneLeavesTheSwitch) {
  // "written" tells a switch that was set to the value it already had from one that was left
  // alone, which "after" by itself cannot show.
  struct Case {
    const char* remote;
    bool atStart;
    bool after;
    bool written;
  };
  // The empty text counts as readable and means off, so a switch that starts on ends off. "maybe"
  // is tried from both starting values to show that it is neither on nor off but leaves the switch
  // as it was.
  const Case cases[] = {
      {"TRUE", false, true, true}, {"yes", false, true, true}, {"0", true, false, true}, {"off", true, false, true},
      {"", true, false, true},     {"maybe", true, true, false}, {"maybe", false, false, false},
  };
  for (const Case& c : cases) {
    // Each case boots the game again. The "maybe" rows expect log lines to be absent that the
    // earlier rows produce, so they need a fresh log.
    SetUp();
    RemoteConfigServer::SetValue("is_interstitial_show", c.remote);
    StartServices(c.atStart);
    const std::string what = std::string("'") + c.remote + "'";
    EXPECT_EQ(ads->isInterstitialShow, c.after) << what;
    // The "before" line is logged even for unreadable text; the "after" and "Remote Data Set"
    // lines appear only when the switch was really written.
    EXPECT_TRUE(LogHas("****** isInterstitialShow before ******")) << what;
    EXPECT_EQ(LogHas("****** Remote Data Set ******"), c.written) << what;
    EXPECT_EQ(LogHas("****** isInterstitialShow after ******"), c.written) << what;
  }
}

TEST_F(BeaconRemoteConfigTest, FailedFetchesAreLoggedAndTheSwitchIsStillRewrittenFromTheActiveValues) {
  struct Case {
    RemoteConfigServer::Answer answer;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {RemoteConfigServer::Answer::Throttled, {"Fetch encountered an error.", "Fetch throttled until 2026-01-01T13:00:00"}},
      {RemoteConfigServer::Answer::Fail, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {RemoteConfigServer::Answer::Cancel, {"Fetch canceled.", "Latest Fetch call still pending."}},
  };
  for (const Case& c : cases) {
    SetUp();
    // The server holds "true", yet the switch ends off: a fetch that does not succeed activates
    // nothing, and the routine still goes on to apply the active values, here an empty text.
    RemoteConfigServer::SetValue("is_interstitial_show", "true");
    RemoteConfigServer::answer = c.answer;
    // Starting from on makes the rewrite visible, since a skipped write would leave the switch
    // true.
    StartServices(true);
    const std::string what = RemoteConfigServer::AnswerName(c.answer);
    for (const char* line : c.lines) EXPECT_TRUE(LogHas(line)) << what << ": " << line;
    EXPECT_FALSE(LogHas("Remote data loaded")) << what;
    EXPECT_FALSE(ads->isInterstitialShow) << what << ": nothing active, so the empty value turns them off";
    EXPECT_TRUE(LogHas("****** Remote Data Set ******")) << what;
  }
}

TEST_F(BeaconRemoteConfigTest, WithTheAnalyticsCheckFailingTheSwitchIsNeverWritten) {
  BeaconApp::dependencyCheck = BeaconDependencyStatus::UnavailableDisabled;
  // A remote "no" would turn the switch off if it were applied, so finding it still on after 66
  // frames shows that the fetch chain never began.
  RemoteConfigServer::SetValue("is_interstitial_show", "no");
  StartServices(true);
  Frames(60);
  EXPECT_TRUE(ads->isInterstitialShow);
  EXPECT_TRUE(SequenceLines().empty());
}

TEST_F(BeaconRemoteConfigTest, WithoutAnAdsComponentTheRoutineEndsQuietly) {
  RemoteConfigServer::SetValue("is_interstitial_show", "yes");
  for (const char* prefab : {"Prefabs/BeaconManager", "Prefabs/BeaconRemoteConfig"})
    ResourceStore::Current().LoadTemplate(prefab)->Instantiate();
  Frames(6);
  // The routine gets as far as announcing the write, then stops before logging the "before" value,
  // which it would have to read from the ads component.
  EXPECT_TRUE(LogHas("--SetConfigData--"));
  EXPECT_FALSE(LogHas("****** isInterstitialShow before ******"));
}
}  // namespace
