// The demo network's full-screen cards as the player meets them: on top of
// everything, counting down in real time, skipped, closed, leading to the advertiser.
#include "platform/services/DemoAdvertCard.h"

#include <functional>
#include <optional>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/PointerHandlers.h"
#include "platform/services/DemoAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelFace.h"

namespace {
// Each test boots the game, opens a card through the demo network and drives it with taps, frames
// and simulated seconds. The card reports back through callbacks, which the fixture stores in
// ended and leftApplication, so a test that opens a second card resets ended first. A component
// that counts its clicks is placed under a card to show whether touches get through.
class TapCounter : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++taps; }
  int taps = 0;
};
}  // namespace

TIDY_REGISTER_COMPONENT(TapCounter, t) {}

namespace {
class DemoAdvertCardTest : public GameHarness {
 protected:
  void SetUp() override { Boot(); }

  // Returns null while another card is open. The leftApplication callback is set only on request,
  // because its presence is what makes the card offer the learn more button. The callbacks write
  // to the fixture, so they must not run after it is gone.
  DemoAdvertCard* OpenVideo(bool withAdvertiser = false) {
    DemoAdvertCard::Callbacks callbacks;
    callbacks.ended = [this](DemoAdvertCard::End end) { ended = end; };
    if (withAdvertiser) callbacks.leftApplication = [this] { ++leftApplication; };
    return DemoAdNetwork::OpenVideo("Osprey", std::move(callbacks));
  }
  std::string Countdown() { return Get<Text>("RewardedVideo/Card/Countdown")->text(); }

  std::optional<DemoAdvertCard::End> ended;
  int leftApplication = 0;
};

TEST_F(DemoAdvertCardTest, AVideoCountsDownFiveSecondsOfRealTimeThenFinishes) {
  Time::setTimeScale(0);  // a paused game does not stop the advert
  ASSERT_TRUE(OpenVideo());
  EXPECT_EQ(Get<Text>("RewardedVideo/Card/Network")->text(), "Osprey demo advert");
  EXPECT_EQ(Countdown(), "5");
  Seconds(0.5);
  EXPECT_EQ(Countdown(), "5");
  Seconds(2);
  EXPECT_EQ(Countdown(), "3");
  Seconds(2.4);
  EXPECT_EQ(Countdown(), "1");
  EXPECT_FALSE(ended);
  Seconds(0.1);
  EXPECT_EQ(ended, DemoAdvertCard::End::Finished);
  // The outcome is reported first; the card's object is looked for only after one more frame.
  Frames(1);
  EXPECT_FALSE(Any("RewardedVideo")) << "the card removes itself";
  EXPECT_FALSE(DemoAdNetwork::card());
}

TEST_F(DemoAdvertCardTest, TheSkipButtonEndsAVideoSkippedAndTheCloseButtonAnInterstitialClosed) {
  ASSERT_TRUE(OpenVideo());
  Seconds(1);
  ASSERT_TRUE(Tap("RewardedVideo/Card/Skip"));
  EXPECT_EQ(ended, DemoAdvertCard::End::Skipped);
  Frames(1);
  EXPECT_FALSE(Any("RewardedVideo"));

  // Cleared so that the outcome of the video cannot pass for that of the interstitial.
  ended.reset();
  DemoAdvertCard::Callbacks callbacks;
  callbacks.ended = [this](DemoAdvertCard::End end) { ended = end; };
  ASSERT_TRUE(DemoAdNetwork::OpenInterstitial("Kestrel", std::move(callbacks)));
  Seconds(30);
  EXPECT_FALSE(ended) << "an interstitial stays until it is closed";
  ASSERT_TRUE(Tap("Interstitial/Card/Close"));
  EXPECT_EQ(ended, DemoAdvertCard::End::Closed);
}

TEST_F(DemoAdvertCardTest, WithTheSkipOutcomeTheVideoIsSkippedAsSoonAsItShows) {
  // The outcome is set before the card opens, and no button is tapped: one frame is enough for the
  // video to end by itself.
  DemoAdNetwork::SetOutcome(DemoAdNetwork::Outcome::Skip);
  ASSERT_TRUE(OpenVideo());
  Frames(1);
  EXPECT_EQ(ended, DemoAdvertCard::End::Skipped);
}

TEST_F(DemoAdvertCardTest, LearnMoreIsOfferedOnlyWithAnAdvertiserAndOpensItsAddress) {
  ASSERT_TRUE(OpenVideo());
  EXPECT_FALSE(Find("RewardedVideo/Card/LearnMore"));
  Tap("RewardedVideo/Card/Skip");
  // The skipped first video has set ended, which would break the check that the second one is
  // still open.
  ended.reset();

  ASSERT_TRUE(OpenVideo(true));
  ASSERT_TRUE(Tap("RewardedVideo/Card/LearnMore"));
  // Opening the address reports leaving the application once and does not end the advert.
  EXPECT_EQ(leftApplication, 1);
  EXPECT_EQ(runtime->device().openedUrls(), std::vector<std::string>{"https://tidyrush.example.org/"});
  EXPECT_FALSE(ended) << "the advert is still there when the player comes back";
}

TEST_F(DemoAdvertCardTest, EveryButtonOfBothCardsSitsOnTheCardsFace) {
  DemoAdvertCard::Callbacks callbacks;
  // Only leftApplication is set, so both cards show learn more. With ended left empty, skipping
  // must also work when nobody listens for the outcome.
  callbacks.leftApplication = [] {};
  // The margin is 12 units on a screen 1080 high and scales with the height, so a height of 540
  // would give 6 pixels.
  const float margin = 12.0f * Screen::height() / 1080;
  int buttons = 0;
  const auto check = [&](const char* card) {
    // A std::function is used because the lambda calls itself for the children, which a plain auto
    // lambda cannot do by its own name.
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
      if (o.GetComponent<Button>()) {
        ++buttons;
        EXPECT_EQ(OffItsPanelFace(o, margin), "");
      }
      for (const auto& child : o.children()) visit(*child);
    };
    SceneObject* root = Find(card);
    // This assertion leaves only the lambda, not the test; the button count at the end also
    // catches a card that was never visited.
    ASSERT_TRUE(root) << card;
    visit(*root);
  };
  // The callbacks are passed without std::move because the interstitial needs them as well.
  ASSERT_TRUE(DemoAdNetwork::OpenVideo("Osprey", callbacks));
  Frames(1);
  check("RewardedVideo");
  Tap("RewardedVideo/Card/Skip");
  Frames(1);
  ASSERT_TRUE(DemoAdNetwork::OpenInterstitial("Kestrel", callbacks));
  Frames(1);
  check("Interstitial");
  EXPECT_EQ(buttons, 4) << "learn more and skip, learn more and close";
}

TEST_F(DemoAdvertCardTest, OnlyOneCardAtATimeAndItCoversTheScreenAcrossSceneLoads) {
  ASSERT_TRUE(Load("Demo"));
  SceneObject* below = SceneObject::Create("Below");
  below->AddComponent<RectTransform>();
  below->AddComponent<Canvas>()->setSortingLayerName("Popups");
  SceneObject* target = SceneObject::Create("Target", below);
  target->AddComponent<RectTransform>()->setSizeDelta({600, 600});
  target->AddComponent<Image>();
  auto* counter = target->AddComponent<TapCounter>();
  Tap("Below/Target");
  // The first tap proves that the target can be hit, so a count that later stays at 1 must be due
  // to the card.
  ASSERT_EQ(counter->taps, 1);

  ASSERT_TRUE(OpenVideo());
  EXPECT_FALSE(OpenVideo()) << "a second card waits for the first";
  Tap("Below/Target");
  EXPECT_EQ(counter->taps, 1) << "the card takes every touch";

  ASSERT_TRUE(Load("Demo"));
  EXPECT_TRUE(Find("RewardedVideo"));
  // Five more seconds after the scene load carry the video to its end, which shows that the
  // countdown survived the load along with the card.
  Seconds(5);
  EXPECT_EQ(ended, DemoAdvertCard::End::Finished);
}
}  // namespace
