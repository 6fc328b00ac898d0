// Kestrel loads on the demo network: fill, held loads, refused units.
#include "platform/services/KestrelInterstitialAd.h"

#include <string>
#include <vector>

#include "platform/services/DemoAdNetwork.h"
#include "platform/services/KestrelAds.h"
#include "tests/support/EngineTest.h"

namespace {
// The tests start loads on an ad object and read the outcome from an event list that its two
// signals fill. A load needs initialisation with a valid application identifier and a well-formed
// unit, and then waits for the fill set on the demo network. The outcome is awaited by running a
// frame, since LoadAd itself reports nothing in the cases checked here.
constexpr const char* kApp = "kestrel-app-pub-1234567890123456~1234567890";
// The unit differs from the application identifier only in its separator: a slash where the other
// has a tilde.
constexpr const char* kUnit = "kestrel-app-pub-1234567890123456/1234567890";

class KestrelInterstitialAdTest : public EngineTest {
 protected:
  // Both signals are connected before the ad is returned, so no outcome of a later LoadAd is
  // missed. The handlers write to the fixture's list, which mixes both kinds in the order they
  // arrive.
  std::shared_ptr<KestrelInterstitialAd> Watched(const std::string& unit) {
    auto ad = KestrelInterstitialAd::Create(unit);
    ad->OnAdLoaded += [this] { events.push_back("loaded"); };
    ad->OnAdFailedToLoad += [this](const std::string& message) { events.push_back("failed: " + message); };
    return ad;
  }
  std::vector<std::string> events;
};

TEST_F(KestrelInterstitialAdTest, ALoadSettlesOnALaterFrameByTheNetworksFill) {
  KestrelAds::Initialize(kApp);
  const std::pair<DemoAdNetwork::Fill, const char*> cases[] = {{DemoAdNetwork::Fill::Ready, "loaded"},
                                                               {DemoAdNetwork::Fill::None, "failed: No fill"}};
  for (auto [fill, event] : cases) {
    events.clear();
    DemoAdNetwork::SetKestrelFill(fill);
    auto ad = Watched(kUnit);
    ad->LoadAd(KestrelAdRequest::BuildDefault());
    // Still empty right after the call: a caller may finish its own work before the handlers run.
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{event});
    EXPECT_EQ(ad->IsLoaded(), fill == DemoAdNetwork::Fill::Ready);
  }
}

TEST_F(KestrelInterstitialAdTest, LoadsWaitWhileTheNetworkIsLoadingAndASecondLoadMeanwhileIsIgnored) {
  KestrelAds::Initialize(kApp);
  DemoAdNetwork::SetKestrelFill(DemoAdNetwork::Fill::Loading);
  auto ad = Watched(kUnit);
  ad->LoadAd({});
  // If this second load were queued instead of ignored, "loaded" would appear twice once the
  // network fills.
  ad->LoadAd({});
  Frames(10);
  EXPECT_TRUE(events.empty());
  DemoAdNetwork::SetKestrelFill(DemoAdNetwork::Fill::Ready);
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(KestrelInterstitialAdTest, LoadsAreRefusedBeforeInitialisationAndForAMalformedUnit) {
  // The second unit is an application identifier with its tilde, and the third has 15 digits in
  // its first number instead of 16.
  const std::pair<const char*, const char*> cases[] = {
      {kUnit, "failed: Kestrel is not initialised"},
      {"kestrel-app-pub-1234567890123456~1234567890", "failed: Invalid ad unit identifier 'kestrel-app-pub-1234567890123456~1234567890'"},
      {"kestrel-app-pub-123456789012345/1234567890", "failed: Invalid ad unit identifier 'kestrel-app-pub-123456789012345/1234567890'"},
  };
  for (auto [unit, event] : cases) {
    events.clear();
    auto ad = Watched(unit);
    ad->LoadAd({});
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{event}) << unit;
    // Initialising at the end of the pass leaves only the first case without it. The later cases
    // must come after, so that their failure is about the unit.
    KestrelAds::Initialize(kApp);
  }
  // The mix-up the other way round: a unit with its slash is refused as an application identifier.
  KestrelAds::Initialize("kestrel-app-pub-1234567890123456/1234567890");
  EXPECT_TRUE(Log::Contains("is not an application identifier"));
}
}  // namespace
