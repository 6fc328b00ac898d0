// The advert component on the demo network: the interstitial policy, the
// choice of network for rewarded videos and what reaches the room.
#include "game/services/AdsManager.h"

#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/render/list/Camera.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/ui/Text.h"
#include "tests/support/GameHarness.h"

namespace {
// Stands in for the room on the main camera's object.
class VideoOutcomeProbe : public Component {
 public:
  // Logs as well as counts, so the moment the room is told can be placed among the manager's own
  // log lines.
  void FinishWatchingVideo() {
    Log::Info("room: FinishWatchingVideo");
    ++finished;
  }
  void FinishWatchingVideoError() { ++errors; }
  int finished = 0;
  int errors = 0;
};
}  // namespace

// Publishes both methods under the names the real room answers to, so a message sent to the camera
// object reaches the probe.
TIDY_REGISTER_COMPONENT(VideoOutcomeProbe, t) {
  t.Operation("FinishWatchingVideo", &VideoOutcomeProbe::FinishWatchingVideo);
  t.Operation("FinishWatchingVideoError", &VideoOutcomeProbe::FinishWatchingVideoError);
}

namespace {
using Fill = DemoAdNetwork::Fill;
using Outcome = DemoAdNetwork::Outcome;

class AdsManagerTest : public GameHarness {
 protected:
  // Also called by the table tests to start each case afresh: it boots again and points `room` at
  // a new probe with both counts at zero.
  void SetUp() override {
    Boot();
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->AddComponent<Camera>();
    room = camera->AddComponent<VideoOutcomeProbe>();
  }

  // The prefab as the first scene makes it, on networks with this fill; its loads settle.
  AdsManager* Start(Fill kestrel = Fill::Ready, Fill osprey = Fill::Ready) {
    // The fills have to be chosen before the prefab is created, because its first loads begin as
    // it starts and settle in the single frame below.
    DemoAdNetwork::SetKestrelFill(kestrel);
    DemoAdNetwork::SetOspreyFill(osprey);
    SceneObject* object = ResourceStore::Current().LoadTemplate("Prefabs/AdsManager")->Instantiate();
    Frames(1);
    return object ? object->GetComponent<AdsManager>() : nullptr;
  }
  // The network on the card now showing, or "".
  static std::string CardNetwork() {
    DemoAdvertCard* card = DemoAdNetwork::card();
    if (!card) return "";
    const std::string label = card->networkLabel->text();
    // Keeps the label's first word, the network's name; a label without a space is returned whole.
    return label.substr(0, label.find(' '));
  }
  static int LinesWith(const std::string& text) {
    int n = 0;
    // Searches the whole log, so lines from start-up count too.
    for (const auto& line : Log::Since(0)) n += line.text.find(text) != std::string::npos;
    return n;
  }
  // The sequence number of the first line at or after `after` that holds `text`, or 0.
  static std::uint64_t LineOf(const std::string& text, std::uint64_t after = 0) {
    for (const auto& line : Log::Since(after))
      if (line.text.find(text) != std::string::npos) return line.sequence;
    // Callers first check that the room's line is not 0, then that it is less than a later one. A
    // later line that is missing gives 0 and fails that comparison as well.
    return 0;
  }

  VideoOutcomeProbe* room = nullptr;
};

TEST_F(AdsManagerTest, StartsOnceForTheProcessWithTheIdentifiersFromTheSettings) {
  AdsManager* ads = Start();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->object().name(), "AdsManager");
  EXPECT_TRUE(ads->object().survivesLoad());
  EXPECT_EQ(ads->kestrelAppID, "kestrel-app-pub-7305915274018263~5820417396");
  EXPECT_EQ(ads->ospreyAdsGameId, "3418257");
  EXPECT_EQ(ads->ospreyAdsVideoPlacementId, "rewardedVideo");
  EXPECT_FALSE(ads->isInterstitialShow);
  EXPECT_TRUE(LogHas("Kestrel: initialised for kestrel-app-pub-7305915274018263~5820417396"));
  EXPECT_TRUE(LogHas("Osprey: initialised for game 3418257"));
  EXPECT_TRUE(LogHas("HandleAdLoaded event received"));
  EXPECT_TRUE(LogHas("HandleRewardBasedVideoLoaded event received"));

  // Drops the stored pointer so that Instance() has to search the scene for the component.
  AdsManager::instance.reset();
  EXPECT_EQ(AdsManager::Instance(), ads) << "found in the running scene";
}

TEST_F(AdsManagerTest, SwitchedOffInterstitialsOnlyLogAndAFailedLoadIsRetriedByTheNextEnabledCall) {
  // The load made at start-up fails. The fill is then switched to Ready, so any later load would
  // succeed and show in the log.
  AdsManager* ads = Start(Fill::None);
  EXPECT_TRUE(LogHas("HandleFailedToReceiveAd event received with message: No fill"));
  DemoAdNetwork::SetKestrelFill(Fill::Ready);

  ads->ShowInterstitial();
  ads->ShowKestrel();
  Frames(2);
  // Both entry points pass through the same switch, so two calls give two of each line and no
  // load.
  EXPECT_EQ(LinesWith("isInterstitialShow::: False"), 2);
  EXPECT_EQ(LinesWith("Interstitials are switched off"), 2);
  EXPECT_FALSE(LogHas("HandleAdLoaded event received")) << "nothing was loaded";
  EXPECT_EQ(CardNetwork(), "");

  ads->isInterstitialShow = true;
  // The first enabled call finds nothing loaded and only starts a load, which completes a frame
  // later; the second call shows it.
  ads->ShowInterstitial();
  EXPECT_TRUE(LogHas("isInterstitialShow::: True"));
  EXPECT_EQ(CardNetwork(), "") << "not loaded yet: only a load";
  Frames(1);
  EXPECT_TRUE(LogHas("HandleAdLoaded event received"));
  ads->ShowInterstitial();
  EXPECT_EQ(CardNetwork(), "Kestrel");
}

TEST_F(AdsManagerTest, AfterTheFirstCloseEnabledCallsAlternateBetweenLoadingAndShowing) {
  AdsManager* ads = Start();
  ads->isInterstitialShow = true;
  std::vector<std::string> calls;
  for (int i = 0; i < 6; ++i) {
    ads->ShowKestrel();
    Frames(1);
    // No card after a call means that it only started a load.
    if (!DemoAdNetwork::card()) {
      calls.push_back("load");
      Frames(1);
      continue;
    }
    calls.push_back("show");
    ASSERT_TRUE(Tap("Interstitial/Card/Close"));
    Frames(2);
  }
  // The first interstitial was loaded at start-up, and its close brings in the next, so calls one
  // and two both show. The second has no handlers, so its close loads nothing: call three has to
  // load, call four shows, and the pattern repeats.
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "show", "load", "show", "load", "show"}));
  EXPECT_EQ(LinesWith("HandleAdOpened event received"), 1) << "only the first interstitial has handlers";
  EXPECT_EQ(LinesWith("HandleAdClosed event received"), 1);
}

TEST_F(AdsManagerTest, TheRewardedVideoComesFromOspreyFirstAndNoVideoIsReportedOnce) {
  struct Case {
    Fill kestrel, osprey;
    bool asked;
    bool ready;
    const char* shown;
    int errors;
  };
  // With both networks filled Osprey wins, and Kestrel serves only when Osprey has nothing. The
  // last two rows only probe: the ready flag is still updated, but no card opens and no error is
  // sent, even with no video.
  const Case cases[] = {
      {Fill::Ready, Fill::Ready, true, true, "Osprey", 0},
      {Fill::Ready, Fill::None, true, true, "Kestrel", 0},
      {Fill::None, Fill::Ready, true, true, "Osprey", 0},
      {Fill::None, Fill::None, true, false, "", 1},
      {Fill::Ready, Fill::Ready, false, true, "", 0},
      {Fill::None, Fill::None, false, false, "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    AdsManager* ads = Start(c.kestrel, c.osprey);
    GameData::bWatchVideoStart = c.asked;
    // Starts from the opposite of the expected answer, so a call that leaves the flag untouched
    // fails.
    GameData::bWatchVideoReady = !c.ready;
    ads->IsVideoRewardAvailable();
    Frames(3);
    const std::string what = std::string(DemoAdNetwork::FillName(c.kestrel)) + "/" +
                             DemoAdNetwork::FillName(c.osprey) + (c.asked ? " asked" : " probed");
    EXPECT_EQ(GameData::bWatchVideoReady, c.ready) << what;
    EXPECT_EQ(CardNetwork(), c.shown) << what;
    EXPECT_EQ(room->errors, c.errors) << what;
    EXPECT_EQ(room->finished, 0) << what;
  }
}

TEST_F(AdsManagerTest, WhatEachNetworkSendsTheRoomForEachWayAVideoEnds) {
  struct Case {
    bool osprey;
    Outcome outcome;
    int finished;
    const char* line;
    const char* absent;
  };
  // Kestrel logs the same closing line for a skipped and a failed video, so those rows also name
  // the reward line that must be absent.
  const Case cases[] = {
      {true, Outcome::Finish, 1, "Video completed - Offer a reward to the player", nullptr},
      {true, Outcome::Skip, 0, "Video was skipped - Do NOT reward the player", "Video completed"},
      {true, Outcome::Fail, 0, "Video failed to show", "Video completed"},
      {false, Outcome::Finish, 1, "HandleRewardBasedVideoRewarded event received for 1 coins", nullptr},
      {false, Outcome::Skip, 0, "HandleRewardBasedVideoClosed event received", "HandleRewardBasedVideoRewarded"},
      {false, Outcome::Fail, 0, "HandleRewardBasedVideoClosed event received", "HandleRewardBasedVideoRewarded"},
  };
  for (const Case& c : cases) {
    SetUp();
    // Osprey is preferred whenever it has a video, so it has to be left empty for the Kestrel
    // rows.
    AdsManager* ads = Start(Fill::Ready, c.osprey ? Fill::Ready : Fill::None);
    DemoAdNetwork::SetOutcome(c.outcome);
    GameData::bWatchVideoStart = true;
    ads->IsVideoRewardAvailable();
    // Long enough for a video to run to its end and for its card to disappear.
    Seconds(6);
    const std::string what = std::string(c.osprey ? "Osprey " : "Kestrel ") + DemoAdNetwork::OutcomeName(c.outcome);
    EXPECT_EQ(room->finished, c.finished) << what;
    // The error message means that no video was available; one that opens and then fails does not
    // send it.
    EXPECT_EQ(room->errors, 0) << what;
    EXPECT_TRUE(LogHas(c.line)) << what;
    if (c.absent) {
      EXPECT_FALSE(LogHas(c.absent)) << what;
    }
    EXPECT_FALSE(DemoAdNetwork::card()) << what;
  }
}

TEST_F(AdsManagerTest, ACompletedOspreyVideoTellsTheRoomBeforeItsLogLineAndBeforeOspreyStartsAgain) {
  AdsManager* ads = Start(Fill::None, Fill::Ready);
  GameData::bWatchVideoStart = true;
  // Osprey already logged its initialisation at start-up, so the search begins here to find the
  // restart instead.
  const std::uint64_t before = Log::LastSequence();
  ads->IsVideoRewardAvailable();
  Seconds(6);
  const std::uint64_t toRoom = LineOf("room: FinishWatchingVideo", before);
  const std::uint64_t completed = LineOf("Video completed - Offer a reward to the player", before);
  const std::uint64_t restarted = LineOf("Osprey: initialised for game 3418257", before);
  ASSERT_NE(toRoom, 0u);
  EXPECT_LT(toRoom, completed);
  EXPECT_LT(completed, restarted);
}

TEST_F(AdsManagerTest, EachKestrelRewardIsSentOnceAndAClosedVideoLoadsTheNext) {
  AdsManager* ads = Start(Fill::Ready, Fill::None);
  // Set once for both rounds: the second request still counts as asked for.
  GameData::bWatchVideoStart = true;
  for (int watched = 1; watched <= 2; ++watched) {
    const std::uint64_t before = Log::LastSequence();
    ads->IsVideoRewardAvailable();
    Seconds(6);
    EXPECT_EQ(room->finished, watched);
    const std::uint64_t toRoom = LineOf("room: FinishWatchingVideo", before);
    ASSERT_NE(toRoom, 0u);
    EXPECT_LT(toRoom, LineOf("HandleRewardBasedVideoRewarded event received", before));
  }
  // One load at start-up and one after each of the two closed videos.
  EXPECT_EQ(LinesWith("HandleRewardBasedVideoLoaded event received"), 3);
  EXPECT_EQ(LinesWith("HandleRewardBasedVideoOpened event received"), 2);
  EXPECT_EQ(LinesWith("HandleRewardBasedVideoStarted event received"), 2);
}

TEST_F(AdsManagerTest, ASkippedVideoAndAFailedKestrelLoadBringNothingAndAreNotRetried) {
  AdsManager* ads = Start(Fill::None, Fill::Ready);
  EXPECT_TRUE(LogHas("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  // Kestrel could now supply a video, but only to a new load, which nothing in this test should
  // start.
  DemoAdNetwork::SetKestrelFill(Fill::Ready);
  GameData::bWatchVideoStart = true;
  ads->IsVideoRewardAvailable();
  Seconds(1);
  ASSERT_TRUE(Tap("RewardedVideo/Card/Skip"));
  Frames(2);
  EXPECT_TRUE(LogHas("Video was skipped - Do NOT reward the player"));
  EXPECT_EQ(room->finished, 0);

  DemoAdNetwork::SetOspreyFill(Fill::None);
  // Leaves time for a retry to show itself. With Osprey now empty, a Kestrel retry would turn the
  // ready flag true.
  Frames(10);
  ads->IsVideoRewardAvailable();
  EXPECT_FALSE(GameData::bWatchVideoReady) << "the failed Kestrel load was not retried";
  EXPECT_EQ(room->errors, 1);
}

TEST_F(AdsManagerTest, WithoutAMainCameraTheOutcomeIsDropped) {
  AdsManager* ads = Start(Fill::None, Fill::None);
  // The probe goes with its object, so `room` must not be read after this. The request below has
  // nobody to report to and must still return with the ready flag false.
  SceneObject::Destroy(&room->object());
  Frames(1);
  GameData::bWatchVideoStart = true;
  ads->IsVideoRewardAvailable();
  EXPECT_FALSE(GameData::bWatchVideoReady);
}
}  // namespace
