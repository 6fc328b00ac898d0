// The hint button on the real Room scene: three free hints, then up to two
// earned by video, the button's looks, the overlay's times, and the
// tutorial's closing hint.
#include <string>

#include "game/interaction/Tutorial.h"
#include "game/state/GameData.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
using Fill = DemoAdNetwork::Fill;
constexpr const char* kButton = "Canvas/HUD/RightPanel/btnHints";

class RoomHintsTest : public RoomFixture {
 protected:
  // Looked up at each call, so that after Reenter it gives the newly loaded scene's component.
  RoomScene* room() { return Get<RoomScene>("Main Camera"); }
  void Press() { ASSERT_TRUE(Tap(kButton)); }
  int clicks() { return runtime->mixer().startCount("Sounds/ButtonClick"); }
  bool blocked() { return Get<InputBlocker>("Canvas/RoomBlockAll")->blocksRaycasts(); }
  // The overlay is up and every hint image drawn, or it is all gone.
  bool hintShown() {
    SceneObject* overlay = Any("HintCanvas/HelpImageBG");
    // Starts as false when there are no hint images; otherwise a room without any would count as
    // showing its hint.
    bool allDrawn = !room()->hintSprites().empty();
    for (const auto& renderer : room()->hintSprites()) allDrawn = allDrawn && renderer->color().a == 1;
    return overlay->activeSelf() && overlay->GetComponent<CanvasGroup>()->alpha() == 1 && allDrawn;
  }
  // Not the opposite of hintShown: while the images are partly faded both give false. It also
  // leaves activeSelf out, because the overlay stays active, fully transparent, until touches are
  // released.
  bool hintHidden() {
    for (const auto& renderer : room()->hintSprites())
      if (renderer->color().a != 0) return false;
    return Get<CanvasGroup>("HintCanvas/HelpImageBG")->alpha() == 0;
  }
  std::string buttonLook() { return Get<Image>(kButton)->sprite()->path; }
  Image* badge() { return Get<Image>(std::string(kButton) + "/Badge"); }
  std::string badgeNumber() { return Get<Text>(std::string(kButton) + "/Badge/txtHintsLeft")->text(); }
  bool videoOffered() { return Any(std::string(kButton) + "/videoAdText")->activeSelf(); }
  // A fresh program's tutorial, held at `phase`: the hint's own handling is
  // under test, not the steps that lead the player there.
  void EnterTutorialAt(int phase) {
    Enter(1);
    ASSERT_EQ(Static("Tutorial.bTutorial"), true);
    // Lets the two-second entry pause run out first.
    Seconds(2.1);
    // The tutorial's routines are stopped before the phase is set, since one still running could
    // move it on.
    Get<Tutorial>("Main Camera")->StopAllRoutines();
    Tutorial::TutorialPhase = phase;
  }
};

// Counted from the press: still shown at 1.9 seconds, gone but still blocking at 2.1, and released
// with the overlay switched off by 2.6.
TEST_F(RoomHintsTest, AFreeHintShowsEveryHintImageForTwoSecondsAndBlocksTouchesAHalfSecondLonger) {
  EnterPlaying(1);
  const int before = clicks();
  Press();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(hintShown());
  EXPECT_TRUE(blocked());
  EXPECT_EQ(room()->bHintActivated, true);
  Seconds(1.9);
  EXPECT_TRUE(hintShown());
  Seconds(0.2);
  EXPECT_TRUE(hintHidden());
  EXPECT_TRUE(blocked());
  Seconds(0.5);
  EXPECT_FALSE(blocked());
  EXPECT_FALSE(Any("HintCanvas/HelpImageBG")->activeSelf());
  EXPECT_EQ(room()->bHintActivated, false);
}

TEST_F(RoomHintsTest, EachFreeHintCountsDownTheBadgeAndTheThirdTurnsTheButtonToItsVideoLook) {
  EnterPlaying(2);
  struct Step {
    int hintsLeft;
    const char* badgeLook;
  };
  for (const Step& s : {Step{2, "Room/HintBadge2"}, Step{1, "Room/HintBadge1"}}) {
    Press();
    EXPECT_EQ(Static("GameData.HintsLeft"), s.hintsLeft);
    EXPECT_EQ(badgeNumber(), std::to_string(s.hintsLeft));
    EXPECT_EQ(badge()->sprite()->path, s.badgeLook);
    EXPECT_TRUE(badge()->enabled());
    EXPECT_FALSE(videoOffered());
    EXPECT_EQ(buttonLook(), "Room/HintButton");
    // Outlasts the two seconds of the hint and the half second of blocking after it. An earlier
    // press would not reach the button.
    Seconds(2.6);
  }
  Press();
  EXPECT_EQ(Static("GameData.HintsLeft"), 0);
  EXPECT_TRUE(hintShown()) << "the third free hint is still shown";
  EXPECT_EQ(buttonLook(), "Room/HintButtonVideo");
  EXPECT_FALSE(badge()->enabled());
  EXPECT_FALSE(Get<Text>(std::string(kButton) + "/Badge/txtHintsLeft")->enabled()) << "the count goes with its badge";
  EXPECT_TRUE(videoOffered());
  // The press that uses the last free hint changes the button's look but must not ask for a video
  // yet.
  EXPECT_EQ(Static("GameData.bWatchVideoStart"), false);
}

TEST_F(RoomHintsTest, APressWithLessThanThreeSecondsLeftDoesNothingAndOneDuringAHintOnlyClicks) {
  EnterPlaying(3);
  RoomScene::bPause = true;  // the clock stays where the test puts it
  GameData::TimeLeft = 2;
  int before = clicks();
  Press();
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_FALSE(Any("HintCanvas/HelpImageBG")->activeSelf());

  // Three seconds is the lowest time at which a press is accepted: it uses a hint, where the press
  // at 2 did not even click.
  GameData::TimeLeft = 3;
  Press();
  EXPECT_EQ(Static("GameData.HintsLeft"), 2);
  Seconds(1);
  before = clicks();
  Press();
  EXPECT_EQ(clicks(), before) << "touches are blocked while a hint shows";
  // Calls the handler directly to get past the touch block, which would stop a tap before the
  // handler's own check for a running hint.
  room()->ShowHint();
  EXPECT_EQ(clicks(), before + 1) << "the handler itself only clicks";
  EXPECT_EQ(Static("GameData.HintsLeft"), 2);
  // This is 2.2 seconds after the accepted press. Had the second call restarted the hint at 1
  // second, it would still be up.
  Seconds(1.2);
  EXPECT_TRUE(hintHidden()) << "the first hint's times are kept";
}

TEST_F(RoomHintsTest, WithoutFreeHintsAPressAsksForAVideoAndTwoWatchedVideosExhaustTheButton) {
  EnterPlaying(4);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  // Skips the free hints, so the first press already needs a video.
  GameData::HintsLeft = 0;
  for (int video = 1; video <= 2; ++video) {
    SCOPED_TRACE("video " + std::to_string(video));
    Press();
    EXPECT_EQ(room()->menuWatchVideoName, "HintsButton");
    EXPECT_EQ(Static("GameData.bWatchVideoStart"), true);
    EXPECT_NE(DemoAdNetwork::card(), nullptr) << "the video is showing";
    EXPECT_FALSE(Any("HintCanvas/HelpImageBG")->activeSelf());
    ASSERT_GE(SecondsUntilLogged("GOTOV VIDEO", 8), 0);
    EXPECT_TRUE(Log::Contains("VIDEO"));
    EXPECT_EQ(room()->menuWatchVideoName, "");
    EXPECT_EQ(room()->videoBonusHints, video);
    // The hint is drawn a frame after the reward is logged.
    Frames(1);
    EXPECT_TRUE(hintShown());
    // From here the hint is still up at about 4.8 seconds, hidden by 5.1, and touches are free by
    // 5.7, ready for the next press.
    Seconds(4.8);
    EXPECT_TRUE(hintShown()) << "a video hint stays up five seconds";
    Seconds(0.3);
    EXPECT_TRUE(hintHidden());
    Seconds(0.6);
    EXPECT_FALSE(blocked());
    // After the first video 1 < 2 holds and the button still answers; after the second it does
    // not.
    EXPECT_EQ(Get<Button>(kButton)->interactable(), video < 2);
  }
  EXPECT_EQ(buttonLook(), "Room/HintButtonOff");
  const int before = clicks();
  // The result of Tap is left unchecked, since the button is off by now and the click count
  // decides.
  Tap(kButton);
  EXPECT_EQ(clicks(), before) << "the button no longer answers";
  EXPECT_EQ(Static("GameData.HintsLeft"), 0);

  // Reenter keeps the program running, so the restored hints and button come from entering the
  // room and not from a new boot.
  Reenter(4);
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_EQ(room()->videoBonusHints, 0);
  EXPECT_TRUE(Get<Button>(kButton)->interactable());
  EXPECT_EQ(buttonLook(), "Room/HintButton");
}

TEST_F(RoomHintsTest, TheTutorialsHintStepUsesNoHintStaysUpFourSecondsAndEndsTheTutorial) {
  EnterTutorialAt(9);
  room()->ShowHint();
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_EQ(Static("Tutorial.TutorialPhase"), 10);
  Seconds(3.9);
  EXPECT_TRUE(hintShown());
  Seconds(0.2);
  EXPECT_TRUE(hintHidden());
  EXPECT_EQ(Static("Tutorial.bTutorial"), true);
  Seconds(0.5);
  EXPECT_EQ(Static("Tutorial.bTutorial"), false);
  EXPECT_EQ(Static("Tutorial.TutorialPhase"), 100);
  EXPECT_EQ(Preferences::GetInt("TUTORIAL", 0), 1);
  EXPECT_FALSE(blocked());
}

// The counterpart at phase 4: the phase stays as it is, the hint is gone by 2.1 seconds, and at
// 2.6, when its touch block is over, the tutorial is still running.
TEST_F(RoomHintsTest, ATutorialHintOutsideItsHintStepUsesNoHintAndShowsTheUsualTwoSeconds) {
  EnterTutorialAt(4);
  room()->ShowHint();
  EXPECT_EQ(Static("GameData.HintsLeft"), 3);
  EXPECT_EQ(Static("Tutorial.TutorialPhase"), 4);
  Seconds(2.1);
  EXPECT_TRUE(hintHidden());
  Seconds(0.5);
  EXPECT_EQ(Static("Tutorial.bTutorial"), true);
}
}  // namespace
