// The first-visit tutorial in the real room 1 of a fresh program, played with
// touches: the pointing hand's four demonstrations, what it waits for after
// each, its repeats and timings, and the countdown held all the while.
#include "game/interaction/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/interaction/ItemHands.h"
#include "tests/game/room/RoomFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The phone held sideways, a small phone and a tablet, as the game sees them.
struct Screen {
  const char* name;
  int width, height;
  float pixelRatio;
};
// A step's wait is met within a few frames of its nominal length.
constexpr double kSlack = 0.1;

class TutorialTest : public RoomFixture {
 protected:
  // Room 1 of a program that has never shown the tutorial, once the
  // tutorial, enabled by the room's first frame, has started.
  void EnterFresh(HeadlessOptions options = DefaultOptions()) {
    Enter(1, std::move(options));
    Frames(1);
    hands = std::make_unique<ItemHands>([this] { Frames(1); }, runtime->frameSeconds());
    timeAtEntry = GameData::TimeLeft;
  }

  static int Phase() { return Tutorial::TutorialPhase; }
  // Game time until the phase is `phase`, at most `limit` seconds; negative
  // if it never came.
  double SecondsUntilPhase(int phase, double limit) {
    for (double waited = 0; waited <= limit; waited += kFrame) {
      if (Phase() == phase) return waited;
      Frames(1);
    }
    return -1;
  }
  // Lets `seconds` pass and fails at the first frame the phase is not `phase`.
  void PhaseStays(int phase, double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
      ASSERT_EQ(Phase(), phase) << "after " << waited << " s";
      Frames(1);
    }
  }

  Tutorial* tutorial() { return Get<Tutorial>("Main Camera"); }
  SceneObject* hand() { return Any("Canvas/TutorialOverlay/Hand"); }
  std::string handState() { return hand()->GetComponent<AnimationController>()->currentStateName(); }
  static bool Near(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-4f;
  }
  bool HandAt(const SceneObject* anchor) { return Near(hand()->position(), anchor->position()); }
  bool HintButtonInteractable() { return Get<Button>("Canvas/HUD/RightPanel/btnHints")->interactable(); }

  SceneObject* Anchor(const std::string& name) { return Find("RoomCanvas/ImageBG/Room1/" + name); }
  SceneObject* On(const std::string& startAnchor) {
    SceneObject* anchor = Anchor(startAnchor);
    return anchor && anchor->childCount() > 0 ? anchor->child(0) : nullptr;
  }
  static CleaningTool* Tool(int slot) {
    return SceneObject::Find("Tool0" + std::to_string(slot) + "Mask")->GetComponentInChildren<CleaningTool>();
  }

  // Picks the tool up at its centre; the finger stays down at the returned point.
  Vec2 PickUp(int slot) {
    const Vec2 press = InputDriver::ScreenPointOf(Tool(slot)->object());
    hands->Press(press);
    hands->MoveTo(press + kNudge);
    return press + kNudge;
  }
  // Carries the picked-up tool until its centre is on `world` and lets go.
  void DropAt(Vec3 world) {
    const Vec2 release = Camera::WorldToScreen(world) + kNudge;
    hands->MoveTo(release);
    hands->Release(release);
  }
  void DropTool(int slot, Vec3 world) {
    PickUp(slot);
    DropAt(world);
  }
  void WaitUntilToolsHome() {
    for (int i = 0; i < 600 && CleaningTool::activeToolNo != 0; ++i) Frames(1);
  }

  // The player who does at once what the hand has just shown.
  void CleanWhenAsked() {
    ASSERT_GE(SecondsUntilPhase(2, 4), 0);
    WaitUntilToolsHome();
    DropTool(1, Anchor("A2")->position());
    ASSERT_EQ(Phase(), 3);
  }
  void TapWhenAsked() {
    ASSERT_GE(SecondsUntilPhase(4, 4), 0);
    hands->Tap(*On("A23"));
    ASSERT_EQ(Phase(), 5);
  }
  void PressHintWhenAsked() {
    ASSERT_GE(SecondsUntilPhase(9, 4), 0);
    ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/btnHints"));
    ASSERT_EQ(Phase(), 10);
  }
  void PlaceWhenAsked() {
    ASSERT_GE(SecondsUntilPhase(7, 8), 0);
    hands->DragTo(*On("A13"), Anchor("E8")->position());
    ASSERT_EQ(Phase(), 8);
  }

  SceneObject* caption() { return Any("Canvas/TutorialOverlay/CaptionArea/Caption"); }
  // The caption on screen, or "" when none shows.
  std::string Caption() {
    SceneObject* box = caption();
    return box && box->activeInHierarchy() ? Get<Text>("Canvas/TutorialOverlay/CaptionArea/Caption/txtCaption")->text()
                                           : "";
  }
  static Rect ScreenRectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
  static bool Overlap(const Rect& a, const Rect& b) { return !a.Intersect(b).empty(); }
  // Where in this frame's drawing `object` or a part of it is first drawn;
  // -1 if it is not.
  int DrawIndexOf(const SceneObject* object) {
    const auto& quads = runtime->game().renderer().list().quads();
    for (std::size_t i = 0; i < quads.size(); ++i)
      for (const SceneObject* o = quads[i].source; o; o = o->parent())
        if (o == object) return static_cast<int>(i);
    return -1;
  }
  SceneObject* finger() { return Any("Canvas/TutorialOverlay/Hand/Finger"); }
  // Room 1 of a fresh program on `screen`.
  void EnterFreshOn(const struct Screen& screen);
  // Once the tutorial asks for its step in phase `asked`, moves the phase on
  // as the room's handler does when the player has done it (the touch
  // helpers here aim on the 1920x1080 screen only).
  void Done(int asked) {
    ASSERT_GE(SecondsUntilPhase(asked, 10), 0);
    Tutorial::TutorialPhase = asked + 1;
    Frames(1);
  }

  static constexpr Vec2 kNudge{25, 0};
  std::unique_ptr<ItemHands> hands;
  int timeAtEntry = 0;
};

TEST_F(TutorialTest, StartsInRoomOneOfAFreshProgramOrEveryVisitWithTheTestSwitch) {
  const struct {
    bool shownBefore, testTutorial;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.shownBefore) + std::to_string(c.testTutorial));
    Boot();
    if (c.shownBefore) Preferences::SetInt("TUTORIAL", 1);
    GameData::TestTutorial = c.testTutorial;
    Reenter(1);
    Frames(1);
    EXPECT_EQ(Phase(), 1);
    EXPECT_TRUE(Tutorial::bTutorial);
    EXPECT_EQ(GameData::TutorialShown, 0) << "so the room's handlers apply the tutorial's rules";
    EXPECT_EQ(Tutorial::Instance.get(), tutorial());
    EXPECT_TRUE(hand()->activeSelf());
    EXPECT_FALSE(HintButtonInteractable());
    EXPECT_TRUE(Problems().empty()) << Problems().front();
  }
}

// Each wait of a player who follows at once, measured from the action before.
TEST_F(TutorialTest, AFollowingPlayerIsLedThroughToolTapDragAndHintOnTime) {
  EnterFresh();
  Tutorial* t = tutorial();
  CleaningTool* duster = Tool(1);

  // The hand starts mirrored on the tool's slot, carries the tool to the
  // cobweb in a second and lets the tool glide home.
  EXPECT_TRUE(HandAt(t->F1Start.get()));
  EXPECT_EQ(hand()->localScale().x, -1);
  Seconds(1.5 + kSlack);
  EXPECT_EQ(duster->object().parent(), hand()) << "the tool rides on the hand";
  EXPECT_EQ(hand()->localScale().x, 1);
  EXPECT_EQ(handState(), "Press");
  Seconds(1.0);
  EXPECT_TRUE(HandAt(t->F1End.get()));
  EXPECT_NEAR(SecondsUntilPhase(2, 2), 3.1 - 2.5 - kSlack, kSlack);
  WaitUntilToolsHome();
  EXPECT_EQ(duster->object().parent()->name(), "Tool01Mask");
  CleanWhenAsked();

  // 1.5 seconds after the cleaning the hand moves to the item to tap and
  // points at it 2 seconds later.
  Seconds(1.5 + kSlack);
  EXPECT_TRUE(HandAt(t->F2Start.get()));
  EXPECT_EQ(Phase(), 3);
  EXPECT_NEAR(SecondsUntilPhase(4, 3), 2 - kSlack, kSlack);
  EXPECT_EQ(handState(), "Appear");
  TapWhenAsked();
  Frames(2);
  EXPECT_EQ(handState(), "Vanish");
  EXPECT_NEAR(SecondsUntilPhase(6, 2), 1, kSlack);

  // The drag demonstration carries the item to its place and slides it back.
  SceneObject* candle = On("A13");
  ASSERT_EQ(candle->name(), "Candle");
  Seconds(4 + 1.05);
  EXPECT_EQ(candle->GetComponent<Renderer>()->sortingLayerName(), "UI");
  EXPECT_TRUE(Near(candle->position(), t->F3End->position())) << "shown at its place";
  EXPECT_NEAR(SecondsUntilPhase(7, 3), 6.65 - 5.05, 2 * kSlack);
  EXPECT_EQ(candle->GetComponent<Renderer>()->sortingOrder(), -1) << "at rest just under the interface";
  EXPECT_EQ(candle->parent(), Anchor("A13"));
  EXPECT_EQ(candle->localPosition().x, 0) << "back on its anchor";
  EXPECT_EQ(candle->localPosition().y, 0);
  PlaceWhenAsked();

  // 1.5 seconds after the placement the hand points, mirrored, at the hint
  // button, which only now can be pressed.
  EXPECT_FALSE(HintButtonInteractable());
  Seconds(1.5 + kSlack);
  EXPECT_TRUE(HandAt(t->F4Start.get()));
  EXPECT_EQ(hand()->localScale().x, -1);
  EXPECT_NEAR(SecondsUntilPhase(9, 3), 2 - kSlack, kSlack);
  EXPECT_TRUE(HintButtonInteractable());
  PhaseStays(9, 10);

  EXPECT_EQ(GameData::TimeLeft, timeAtEntry) << "the countdown stands still";
  EXPECT_TRUE(Tutorial::bTutorial);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(TutorialTest, TheToolDemonstrationRepeatsFiveSecondsAfterTheToolWasLastHeld) {
  EnterFresh();
  ASSERT_GE(SecondsUntilPhase(2, 4), 0);

  // Left alone, the demonstration plays again 5 seconds after it ended.
  EXPECT_NEAR(SecondsUntilPhase(1, 6), 5, kSlack);
  EXPECT_NEAR(SecondsUntilPhase(2, 4), 3.1, kSlack);

  // Grabbed while it still glides home from the demonstration, the tool stays
  // out of reach.
  const float askedAt = Time::time();
  PickUp(1);
  DropAt(Anchor("A2")->position());
  EXPECT_EQ(Phase(), 2);
  WaitUntilToolsHome();
  EXPECT_FALSE(Tool(1)->bDrag);
  ASSERT_GE(SecondsUntilPhase(1, 6), 0);
  EXPECT_NEAR(Time::time() - askedAt, 5, kSlack);
  ASSERT_GE(SecondsUntilPhase(2, 4), 0);

  // Held, the tool keeps the timer at zero; dropped where there is no dirt, it
  // goes home and the 5 seconds start again from the drop.
  WaitUntilToolsHome();
  PickUp(1);
  PhaseStays(2, 7);
  DropAt(Anchor("E8")->position());
  EXPECT_EQ(Phase(), 2) << "a drop that cleans nothing";
  EXPECT_NEAR(SecondsUntilPhase(1, 6), 5, kSlack);
  EXPECT_EQ(GameData::TimeLeft, timeAtEntry);
}

TEST_F(TutorialTest, OnlyTheAskedForActionMovesTheTutorialOn) {
  EnterFresh();
  // While the tool is shown and awaited, other tools stay in their slots.
  ASSERT_GE(SecondsUntilPhase(2, 4), 0);
  WaitUntilToolsHome();
  DropTool(2, On("A8")->position());
  EXPECT_EQ(Phase(), 2);
  EXPECT_NE(On("A8"), nullptr) << "the brush was not picked up";
  CleanWhenAsked();

  // Waiting for the tap: another picture-changing item and an item of another
  // kind are refused, as is a drag of the item to drag; the hint button
  // cannot be pressed yet.
  ASSERT_GE(SecondsUntilPhase(4, 4), 0);
  ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/btnHints"));
  EXPECT_FALSE(Get<RoomScene>("Main Camera")->bHintActivated);
  EXPECT_EQ(GameData::HintsLeft, 3);
  for (const char* other : {"A25", "A15"}) {
    SCOPED_TRACE(other);
    hands->Tap(*On(other));
    EXPECT_EQ(Phase(), 4);
  }
  hands->DragTo(*On("A13"), Anchor("E8")->position());
  Seconds(0.6);
  EXPECT_EQ(On("A13")->name(), "Candle");
  TapWhenAsked();

  // Waiting for the placement: another item cannot be dragged, and a drop
  // that does not snap leaves the wait running until the demonstration
  // repeats, 5 seconds after the candle was let go.
  ASSERT_GE(SecondsUntilPhase(7, 8), 0);
  hands->DragTo(*On("A10"), Anchor("E6")->position());
  Seconds(0.6);
  EXPECT_EQ(On("A10")->name(), "PalmTree");
  hands->DragTo(*On("A13"), Anchor("E8")->position() + Vec3(2, -2, 0));
  Seconds(0.6);
  EXPECT_EQ(Phase(), 7);
  EXPECT_EQ(On("A13")->name(), "Candle") << "gone back to its anchor";
  EXPECT_NEAR(SecondsUntilPhase(6, 6), 5 - 0.6, kSlack);
  PlaceWhenAsked();

  EXPECT_FALSE(HintButtonInteractable());
  EXPECT_EQ(GameData::TimeLeft, timeAtEntry);
}

// Were the demonstration to restart under the player's finger, the candle
// would be placed in phase 6 and the tutorial would wait for it for ever.
TEST_F(TutorialTest, HoldingTheItemToDragKeepsItsDemonstrationFromRestarting) {
  EnterFresh();
  CleanWhenAsked();
  TapWhenAsked();
  ASSERT_GE(SecondsUntilPhase(7, 8), 0);
  const Vec2 finger = hands->CarryTo(*On("A13"), Anchor("E8")->position());
  PhaseStays(7, 8);
  hands->Release(finger);
  EXPECT_EQ(Phase(), 8);
  EXPECT_GE(SecondsUntilPhase(9, 4), 0);
}

TEST_F(TutorialTest, TheHintAskedForEndsItWithoutUsingAHintAndStoresItForGood) {
  EnterFresh();
  CleanWhenAsked();
  TapWhenAsked();
  PlaceWhenAsked();
  const int hints = GameData::HintsLeft;
  PressHintWhenAsked();
  EXPECT_EQ(GameData::HintsLeft, hints);
  Frames(2);
  EXPECT_EQ(handState(), "Vanish");

  // The hint stays up 2 seconds longer than in play before the tutorial ends.
  EXPECT_NEAR(SecondsUntilPhase(100, 6), 4 + 0.02 + 0.5, kSlack);
  EXPECT_FALSE(Tutorial::bTutorial);
  EXPECT_EQ(GameData::TutorialShown, 1);
  EXPECT_EQ(Preferences::GetInt("TUTORIAL", 0), 1);
  EXPECT_EQ(GameData::TimeLeft, timeAtEntry) << "held until the very end";
  Seconds(2.1);
  EXPECT_LT(GameData::TimeLeft, timeAtEntry) << "and running once the tutorial is over";

  Reenter(1);
  EXPECT_EQ(Phase(), 0);
  EXPECT_FALSE(Tutorial::bTutorial);
  EXPECT_EQ(Any("Canvas/TutorialOverlay"), nullptr);
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(TutorialTest, LeavingMidwayStartsItOverOnTheNextEntry) {
  EnterFresh();
  CleanWhenAsked();
  ASSERT_GE(SecondsUntilPhase(4, 4), 0);
  Reenter(1);
  Frames(1);
  EXPECT_EQ(Phase(), 1);
  EXPECT_TRUE(HandAt(tutorial()->F1Start.get()));
  EXPECT_EQ(Preferences::GetInt("TUTORIAL", 0), 0);
}

constexpr Screen kScreens[] = {{"844x390 at 3", 2532, 1170, 3}, {"667x375 at 2", 1334, 750, 2}, {"4:3", 2048, 1536, 2}};

void TutorialTest::EnterFreshOn(const Screen& screen) {
  HeadlessOptions options = DefaultOptions();
  options.width = screen.width;
  options.height = screen.height;
  options.pixelRatio = screen.pixelRatio;
  EnterFresh(options);
}

// On every screen: each step says what to do for as long as it is asked for,
// in a box that keeps off what the step points at and inside the room
// between the panels; it goes when the player has done it.
TEST_F(TutorialTest, EachStepIsCaptionedAwayFromWhatItShows) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    EnterFreshOn(screen);
    Tutorial* t = tutorial();
    auto clearOf = [&](std::initializer_list<const SceneObject*> shown) {
      const Rect box = ScreenRectOf(caption());
      for (const SceneObject* o : shown)
        EXPECT_FALSE(box.Contains(Camera::WorldToScreen(o->position()))) << o->Path() << " under the caption";
      for (const char* panel : {"Canvas/HUD/LeftPanel", "Canvas/HUD/RightPanel"})
        EXPECT_FALSE(Overlap(box, ScreenRectOf(Find(panel)))) << panel;
      const float cssPx = static_cast<float>(Get<Text>("Canvas/TutorialOverlay/CaptionArea/Caption/txtCaption")->fontSize()) *
                          static_cast<float>(screen.height) / 1080 / screen.pixelRatio;
      EXPECT_GE(cssPx, 16) << "the letters' size in CSS px";
    };

    EXPECT_EQ(Caption(), "Drag the duster onto the cobweb");
    ASSERT_GE(SecondsUntilPhase(2, 4), 0);
    EXPECT_EQ(Caption(), "Drag the duster onto the cobweb");
    clearOf({t->F1End.get(), t->F1Start.get()});
    Done(2);
    EXPECT_EQ(Caption(), "");

    ASSERT_GE(SecondsUntilPhase(4, 4), 0);
    EXPECT_EQ(Caption(), "Tap the blanket to smooth it");
    clearOf({On("A23")});
    Done(4);
    EXPECT_EQ(Caption(), "");

    ASSERT_GE(SecondsUntilPhase(7, 10), 0);
    EXPECT_EQ(Caption(), "Put the candle on the bedside table");
    clearOf({On("A13"), t->F3End.get()});
    Done(7);
    EXPECT_EQ(Caption(), "");

    ASSERT_GE(SecondsUntilPhase(9, 4), 0);
    EXPECT_EQ(Caption(), "Tap the bulb for a hint");
    clearOf({t->F4Start.get()});
    Done(9);
    EXPECT_EQ(Caption(), "");
    EXPECT_TRUE(Problems().empty()) << Problems().front();
  }
}

// The words name what room 1 really shows: the first tool and the dirt it is
// carried to, the item to tap, the item to carry.
TEST_F(TutorialTest, TheCaptionsNameWhatTheStepsShow) {
  EnterFresh();
  Tutorial* t = tutorial();
  ASSERT_GE(SecondsUntilPhase(2, 4), 0);
  EXPECT_EQ(Tool(1)->toolType, ToolType::duster);
  bool cobweb = false;
  for (const auto& child : t->F1End->children()) cobweb |= child->name() == "Cobweb";
  EXPECT_TRUE(cobweb) << t->F1End->Path();
  EXPECT_EQ(On("A23")->name(), "Blanket_A");
  EXPECT_EQ(On("A23")->GetComponent<Item>()->itemActionType, ItemActionType::changeSprite);
  EXPECT_EQ(On("A13")->name(), "Candle");
  EXPECT_EQ(On("A13")->GetComponent<Item>()->EndPosition.get(), t->F3End.get());
  EXPECT_EQ(Anchor("E8")->name(), t->F3End->name()) << "the bedside table";
  EXPECT_EQ(t->F4Start->parent(), Find("Canvas/HUD/RightPanel/btnHints"));
}

// The five seconds in which the tutorial waits for the player are no longer
// blank: the hand stays on the step's target and pulses there until the
// player has done it.
TEST_F(TutorialTest, WhileItWaitsTheHandPulsesOnTheTarget) {
  EnterFresh();
  Tutorial* t = tutorial();
  // From a second into the wait: the demonstration's hand fades out first.
  auto pulsesAt = [&](const SceneObject* target, double seconds) {
    Seconds(1.0);
    float smallest = 10, largest = 0;
    for (double waited = 1.0; waited < seconds; waited += kFrame) {
      EXPECT_TRUE(HandAt(target)) << "after " << waited << " s";
      EXPECT_GT(finger()->GetComponent<Image>()->color().a, 0.9f) << "after " << waited << " s";
      smallest = std::min(smallest, finger()->localScale().x);
      largest = std::max(largest, finger()->localScale().x);
      Frames(1);
    }
    EXPECT_GT(largest - smallest, 0.1f) << "it pulses";
    EXPECT_LT(largest - smallest, 0.3f) << "gently";
  };
  ASSERT_GE(SecondsUntilPhase(2, 4), 0);
  pulsesAt(t->F1End.get(), 4.5);
  EXPECT_EQ(Phase(), 2);
  ASSERT_GE(SecondsUntilPhase(1, 1), 0);
  Frames(20);
  EXPECT_NE(handState(), "Pulse") << "the demonstration plays again";

  CleanWhenAsked();
  ASSERT_GE(SecondsUntilPhase(4, 4), 0);
  pulsesAt(t->F2Start.get(), 3);
  TapWhenAsked();
  ASSERT_GE(SecondsUntilPhase(7, 10), 0);
  pulsesAt(t->F3End.get(), 4.5);
  PlaceWhenAsked();
  ASSERT_GE(SecondsUntilPhase(9, 4), 0);
  pulsesAt(t->F4Start.get(), 3);
}

// What the hand carries, the first tool and the item to drag, is drawn over
// the hand.
TEST_F(TutorialTest, TheCarriedThingIsDrawnAboveTheHand) {
  EnterFresh();
  Seconds(2.0);
  CleaningTool* duster = tutorial()->ct1.get();
  ASSERT_NE(duster, nullptr);
  ASSERT_EQ(duster->object().parent(), hand()) << "carrying the tool";
  EXPECT_GT(DrawIndexOf(&duster->object()), DrawIndexOf(finger()));
  EXPECT_GE(DrawIndexOf(finger()), 0);
  CleanWhenAsked();
  TapWhenAsked();

  SceneObject* candle = On("A13");
  ASSERT_GE(SecondsUntilPhase(6, 3), 0);
  Seconds(4.5);
  ASSERT_FALSE(HandAt(tutorial()->F3Start.get())) << "on its way";
  ASSERT_TRUE(Near(candle->position(), hand()->position())) << "carrying the candle";
  EXPECT_GE(DrawIndexOf(finger()), 0);
  EXPECT_GT(DrawIndexOf(candle), DrawIndexOf(finger()));
}

// Pointing at the hint button the hand leaves the task counter and the hints
// badge in sight, on every screen.
TEST_F(TutorialTest, AtTheHintTheHandKeepsOffTheCounterAndTheBadge) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    EnterFreshOn(screen);
    Done(2);
    Done(4);
    Done(7);
    ASSERT_GE(SecondsUntilPhase(9, 6), 0);
    Seconds(1);
    const Rect drawnHand = ScreenRectOf(finger());
    EXPECT_TRUE(ScreenRectOf(Find("Canvas/HUD/RightPanel/btnHints")).Contains(Camera::WorldToScreen(hand()->position())))
        << "the fingertip is on the bulb";
    for (const char* kept : {"Canvas/HUD/RightPanel/TaskCounter", "Canvas/HUD/RightPanel/btnHints/Badge"})
      EXPECT_FALSE(Overlap(drawnHand, ScreenRectOf(Find(kept)))) << kept;
  }
}

}  // namespace
