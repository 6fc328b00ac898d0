// What covers the whole game holds the room still: the demo network's advert
// cards and the page's "turn your phone" screen cost the player no room time.
#include <optional>
#include <string>

#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
// Counts the calls of the pause hook by direction. The conditional picks the counter itself, so
// the += changes whichever of the two was chosen.
class PauseListener : public Component {
 public:
  void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }
  int pauses = 0;
  int resumes = 0;
};
}  // namespace

TIDY_REGISTER_COMPONENT(PauseListener, t) {}

namespace {
using Fill = DemoAdNetwork::Fill;

class RoomHeldTest : public RoomFixture {
 protected:
  // The listener is added after the entry pause, so its counters cover just what the test does
  // next.
  void EnterWithListener(int room) {
    EnterPlaying(room);
    listener = SceneObject::Create("PauseListener")->AddComponent<PauseListener>();
  }
  std::string clock() { return Get<Text>("Canvas/HUD/RightPanel/Timer/txtTimeLeft")->text(); }
  PauseListener* listener = nullptr;
};

TEST_F(RoomHeldTest, AnInterstitialHoldsTheCountdownWhileItsOwnButtonsStillAnimateAndAnswer) {
  EnterWithListener(2);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  const int time = GameData::TimeLeft;
  const std::string shown = clock();
  ASSERT_TRUE(DemoAdNetwork::OpenInterstitial("Kestrel", {}));
  EXPECT_TRUE(runtime->engine().isHeld());
  EXPECT_EQ(listener->pauses, 1) << "the pause hooks run as for a hidden page";

  // Without the hold these ten seconds would take ten off the countdown, while the Close button's
  // animation must have advanced by more than nine.
  Seconds(10);
  EXPECT_EQ(GameData::TimeLeft, time);
  EXPECT_EQ(clock(), shown);
  auto* close = Get<AnimationController>("Interstitial/Card/Close");
  EXPECT_GT(close->currentStateTime(), 9.0f) << "the card's buttons run on real time";

  ASSERT_TRUE(Tap("Interstitial/Card/Close"));
  EXPECT_FALSE(runtime->engine().isHeld());
  EXPECT_EQ(listener->resumes, 1);
  // 1.1 seconds hold one countdown tick and not two, so time - 1 shows that the ten held seconds
  // were not made up afterwards.
  Seconds(1.1);
  EXPECT_EQ(GameData::TimeLeft, time - 1) << "the countdown goes on where it stood";
}

TEST_F(RoomHeldTest, AHintVideoCostsNoRoomTime) {
  EnterWithListener(3);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  // With no free hints left, the press on the button asks for a video.
  GameData::HintsLeft = 0;
  const int time = GameData::TimeLeft;
  ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/btnHints"));
  ASSERT_NE(DemoAdNetwork::card(), nullptr);
  // SecondsUntilLogged gives -1 if the text does not come within 8 seconds, so this one comparison
  // rejects both a missing reward and an early one.
  ASSERT_GE(SecondsUntilLogged("GOTOV VIDEO", 8), 4.9) << "the video plays its five seconds";
  EXPECT_EQ(GameData::TimeLeft, time);
  EXPECT_EQ(listener->pauses, 1);
  EXPECT_EQ(listener->resumes, 1);
}

// As a phone's back key closes a native advert: the card goes, and the key
// reaches nothing under it.
TEST_F(RoomHeldTest, TheBackKeyClosesAnAdvertCardAndNothingElse) {
  EnterWithListener(5);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  std::optional<DemoAdvertCard::End> ended;
  DemoAdvertCard::Callbacks callbacks;
  callbacks.ended = [&](DemoAdvertCard::End end) { ended = end; };
  ASSERT_TRUE(DemoAdNetwork::OpenInterstitial("Kestrel", std::move(callbacks)));
  Seconds(1);
  Back();
  EXPECT_EQ(ended, DemoAdvertCard::End::Closed);
  // Gives a pause popup time to appear before its absence is checked.
  Seconds(0.6);
  EXPECT_FALSE(IsOpen("PopUpPause")) << "the room under the card did not pause";
  EXPECT_FALSE(runtime->engine().isHeld());

  // The same key on a hint video, where closing early must also withhold the reward.
  GameData::HintsLeft = 0;
  ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/btnHints"));
  ASSERT_NE(DemoAdNetwork::card(), nullptr);
  Seconds(1);
  Back();
  EXPECT_EQ(DemoAdNetwork::card(), nullptr) << "the video is skipped";
  Seconds(2);
  EXPECT_FALSE(Log::Contains("GOTOV VIDEO")) << "a skipped video earns nothing";
  EXPECT_FALSE(IsOpen("PopUpPause"));
  Back();
  EXPECT_TRUE(IsOpen("PopUpPause")) << "the key is the room's again";
}

// The holds in force run: page cover, page cover, both, advert, none. One release ends a reason
// however often it was set, and time stands still until the last reason is gone.
TEST_F(RoomHeldTest, HoldsAreCountedByReasonAndTheGameResumesWithTheLastOne) {
  EnterWithListener(4);
  Engine& engine = runtime->engine();
  const int time = GameData::TimeLeft;
  engine.Hold("page cover", true);
  engine.Hold("page cover", true);  // told twice, held once
  engine.Hold("advert", true);
  engine.Hold("page cover", false);
  Seconds(3);
  EXPECT_EQ(GameData::TimeLeft, time) << "still held by the advert";
  EXPECT_TRUE(Log::Contains("Game held: page cover"));
  engine.Hold("advert", false);
  EXPECT_EQ(engine.holds().size(), 0u);
  // The hooks run when the first hold begins and when the last one ends, so four changes of holds
  // give one call each way.
  EXPECT_EQ(listener->pauses, 1);
  EXPECT_EQ(listener->resumes, 1);
  Seconds(1.1);
  EXPECT_EQ(GameData::TimeLeft, time - 1);
}
}  // namespace
