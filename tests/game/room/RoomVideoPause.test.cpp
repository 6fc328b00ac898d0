// The room's extra-time offer, video outcomes, pause, options menu, more-apps
// popup and sound button on the real Room scene, with the demo advert network
// behind the videos.
#include <string>

#include "game/audio/SoundManager.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MenuManager.h"
#include "game/state/GameData.h"
#include "platform/anim/AnimationController.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Text.h"
#include "tests/game/room/RoomFixture.h"

namespace {
using Fill = DemoAdNetwork::Fill;
using Outcome = DemoAdNetwork::Outcome;

// Ends in a slash so that a button's name can be appended. One operand must be made a std::string
// first, as two character pointers cannot be added.
constexpr const char* kOffer = "Canvas/PopUps/PopUpWatchVideoForTime/AnimationHolder/Body/Buttons/";
constexpr const char* kMessageClose = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonClose";
constexpr const char* kMessageText = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";
constexpr const char* kPanel = "Canvas/HUD/RightPanel/MoreOptionsMenu/Panel/";
constexpr const char* kNotAvailable = "Video not available at the moment";

class RoomVideoPauseTest : public RoomFixture {
 protected:
  RoomScene* room() { return Get<RoomScene>("Main Camera"); }
  // A running total since the mixer started, so tests note it before an action and compare the
  // difference.
  int clicks() { return runtime->mixer().startCount("Sounds/ButtonClick"); }
  InputBlocker* blocker() { return Get<InputBlocker>("Canvas/RoomBlockAll"); }
  bool paused() { return Static("RoomScene.bPause").get<bool>(); }
  std::string clock() { return Get<Text>("Canvas/HUD/RightPanel/Timer/txtTimeLeft")->text(); }
  bool menuOpen() { return Static("RoomScene.bMoreOptionsMenu").get<bool>(); }
  AnimationController* menuAnimation() { return Get<AnimationController>("Canvas/HUD/RightPanel/MoreOptionsMenu"); }
  bool messageShown() { return MenuManager::activeMenu == "PopUpMessage"; }

  // The offer on screen, as after a time-out with a video ready.
  void Offer() {
    // Raised by hand in place of the probe that normally finds a video, so the offer can appear
    // even when the advert network has nothing to show.
    GameData::bWatchVideoReady = true;
    Camera()->SendMessage("OutOfTime");
    // Gives the popup time to finish opening, so that the taps which follow can reach its buttons.
    Seconds(0.6);
    // ASSERT_TRUE leaves by a plain return, which is why this helper and OpenOptions return void.
    ASSERT_TRUE(IsOpen("PopUpWatchVideoForTime"));
  }
  void OpenOptions() {
    ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/BtnMenu"));
    Seconds(0.3);
  }
};

TEST_F(RoomVideoPauseTest, ExtraTimeWatchedRunsTheClockFrom60AndTheNextTimeOutFailsTheLevel) {
  EnterPlaying(1);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  Seconds(0.5);
  // Four seconds let the countdown pass 3, where the probe for a video happens, before it reaches
  // 0.
  GameData::TimeLeft = 4;
  Seconds(4);  // the probe at 3 finds a video; the time runs out
  ASSERT_EQ(Static("GameData.TimeLeft"), 0);
  ASSERT_TRUE(IsOpen("PopUpWatchVideoForTime"));
  EXPECT_FALSE(IsOpen("PopUpLevelFailed"));

  Seconds(0.5);
  ASSERT_TRUE(Tap(std::string(kOffer) + "BtnWatch"));
  EXPECT_EQ(room()->menuWatchVideoName, "Time");
  EXPECT_TRUE(blocker()->blocksRaycasts());
  EXPECT_NE(DemoAdNetwork::card(), nullptr);
  // Waits at most 8 simulated seconds for the reward's log line. A negative answer means it did
  // not come and ends the test.
  ASSERT_GE(SecondsUntilLogged("GOTOV VIDEO", 8), 0);
  EXPECT_EQ(Static("GameData.TimeLeft"), 60);
  EXPECT_EQ(Static("GameData.bOutOfTime"), false);
  EXPECT_EQ(room()->menuWatchVideoName, "");
  // The reward sets the clock at once, but play resumes only between 0.6 and 0.8 s later. Until
  // then the room is paused and the clock must stay at 60. One further second of play then takes
  // it to 59.
  Seconds(0.6);
  EXPECT_TRUE(paused());
  EXPECT_EQ(Static("GameData.TimeLeft"), 60) << "held until play resumes";
  EXPECT_FALSE(IsOpen("PopUpWatchVideoForTime"));
  Seconds(0.2);
  EXPECT_FALSE(paused());
  Seconds(1);
  EXPECT_EQ(Static("GameData.TimeLeft"), 59);
  EXPECT_EQ(clock(), "0:59");

  // One tick brings the second time-out, and the rest of the 1.6 s leaves room for the failure
  // popup. The offer was used up by the first time-out.
  GameData::TimeLeft = 1;
  Seconds(1.6);
  EXPECT_TRUE(IsOpen("PopUpLevelFailed")) << "one offer per room";
}

TEST_F(RoomVideoPauseTest, ExtraTimeDeclinedStopsTheClockAndFailsTheLevelHalfASecondLater) {
  EnterPlaying(2);
  Offer();
  const int before = clicks();
  ASSERT_TRUE(Tap(std::string(kOffer) + "BtnNoThanks"));
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(blocker()->blocksRaycasts());
  // 0.4 s and then 0.15 s more bracket the half-second delay before the level fails.
  Seconds(0.4);
  EXPECT_FALSE(IsOpen("PopUpLevelFailed"));
  Seconds(0.15);
  EXPECT_TRUE(IsOpen("PopUpLevelFailed"));
  Seconds(0.5);
  EXPECT_FALSE(IsOpen("PopUpWatchVideoForTime"));
  const std::string frozen = clock();
  // A countdown still running would soon write a text based on 42. The displayed text staying as
  // it was proves that it has stopped.
  GameData::TimeLeft = 42;
  Seconds(2);
  EXPECT_EQ(clock(), frozen) << "the countdown was stopped";
  // The blocker stays up, under the popups: the player can still leave.
  EXPECT_TRUE(blocker()->blocksRaycasts());
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpLevelFailed/AnimationHolder/Body/Buttons/BtnReplay"));
  Frames(2);
  EXPECT_EQ(Static("GameData.TimeLeft"), 270) << "replayed";
}

TEST_F(RoomVideoPauseTest, ExtraTimeWithNoVideoShowsTheMessageAndClosingItFailsTheLevel) {
  EnterPlaying(3);
  // With no fill the offer still opens, because Offer raises the ready flag itself. Pressing the
  // watch button is then what discovers that there is no video.
  ASSERT_NE(StartAds(Fill::None, Fill::None), nullptr);
  Offer();
  ASSERT_TRUE(Tap(std::string(kOffer) + "BtnWatch"));
  EXPECT_TRUE(Log::Contains("ERROR Time"));
  EXPECT_TRUE(paused());
  // The request stays pending while the message is awaited and shown. In the hint test below the
  // name is already empty at this point, and there closing the message resumes play instead of
  // failing the level.
  EXPECT_EQ(room()->menuWatchVideoName, "Time");
  Seconds(0.4);
  EXPECT_FALSE(messageShown());
  Seconds(0.15);
  EXPECT_TRUE(messageShown());
  EXPECT_EQ(Get<Text>(kMessageText)->text(), kNotAvailable);
  EXPECT_FALSE(IsOpen("PopUpWatchVideoForTime"));
  // 0.4 + 0.15 + 0.6 makes 1.15 s since the press, just past the second for which the blocker is
  // up.
  Seconds(0.6);  // the blocker is lifted a second after the press
  EXPECT_FALSE(blocker()->blocksRaycasts());

  ASSERT_TRUE(Tap(kMessageClose));
  EXPECT_FALSE(messageShown());
  EXPECT_EQ(room()->menuWatchVideoName, "");
  Seconds(0.4);
  EXPECT_FALSE(IsOpen("PopUpLevelFailed"));
  Seconds(0.15);
  EXPECT_TRUE(IsOpen("PopUpLevelFailed"));

  // The room is not paused under it, but nothing pauses over an end popup.
  Seconds(1);
  // Both ways of pausing are tried, the key and then the button's message, with time after each
  // for a popup to appear. The failure popup must remain the active menu.
  Back();
  Seconds(0.6);
  Camera()->SendMessage("btnPauseClick");
  Seconds(0.6);
  EXPECT_FALSE(IsOpen("PopUpPause"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpLevelFailed");
}

TEST_F(RoomVideoPauseTest, AnExtraTimeVideoEndingWithoutItsRewardLeavesTheOfferOpenAndLiftsTheBlocker) {
  EnterPlaying(4);
  ASSERT_NE(StartAds(Fill::Ready, Fill::Ready), nullptr);
  // The outcome has to be chosen before the watch button starts the video.
  DemoAdNetwork::SetOutcome(Outcome::Skip);
  Offer();
  ASSERT_TRUE(Tap(std::string(kOffer) + "BtnWatch"));
  // 0.9 s and then 0.2 s more bracket the blocker's one second, counted from the press and not
  // from the end of the video.
  Seconds(0.9);
  EXPECT_TRUE(blocker()->blocksRaycasts());
  Seconds(0.2);
  EXPECT_FALSE(blocker()->blocksRaycasts());
  EXPECT_TRUE(IsOpen("PopUpWatchVideoForTime"));
  // Without a reward the request is kept, and the offer stays open for another try.
  EXPECT_EQ(room()->menuWatchVideoName, "Time");
  EXPECT_FALSE(Log::Contains("GOTOV VIDEO"));
  EXPECT_FALSE(IsOpen("PopUpLevelFailed"));
}

TEST_F(RoomVideoPauseTest, AHintVideoWithNoVideoShowsTheMessageThatClosesByItselfByItsButtonOrByTheBackKey) {
  for (const std::string how : {"itself", "button", "back key"}) {
    SCOPED_TRACE("by " + how);
    // Also true for the back key: it stands for any closing by the player, as against the
    // message's own timer.
    const bool byButton = how != "itself";
    EnterPlaying(5);
    ASSERT_NE(StartAds(Fill::None, Fill::None), nullptr);
    // With no hints left, the hint button asks for a video instead of giving a hint.
    GameData::HintsLeft = 0;
    ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/btnHints"));
    EXPECT_TRUE(Log::Contains("ERROR HintsButton"));
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(Get<Text>(kMessageText)->text(), kNotAvailable);
    EXPECT_TRUE(paused());
    EXPECT_EQ(room()->menuWatchVideoName, "");
    if (byButton) {
      Seconds(1);
      if (how == "button")
        ASSERT_TRUE(Tap(kMessageClose));
      else
        Back();
      // Closing by hand must also stop the routine of the timed closing, or it would still be
      // running after the message has gone.
      EXPECT_FALSE(room()->IsRoutineRunning("CloseHintError"));
    } else {
      // 2.4 s and then 0.15 s more bracket the 2.5 s after which the message closes on its own.
      Seconds(2.4);
      EXPECT_TRUE(messageShown());
      Seconds(0.15);
    }
    EXPECT_FALSE(messageShown());
    // The same two steps serve all three ways of closing, since play resumes 0.7 s after the
    // message goes, however it went.
    Seconds(0.6);
    EXPECT_TRUE(paused());
    Seconds(0.15);
    EXPECT_FALSE(paused()) << "play resumes 0.7 s after the message closes";
  }
}

// The two outcomes with nothing asked for: the room's answer to a request it
// forgot, or to one nobody made, is its log line alone.
TEST_F(RoomVideoPauseTest, AnOutcomeWithNoRequestPendingOnlyWritesItsLogLine) {
  EnterPlaying(6);
  for (const char* outcome : {"FinishWatchingVideoError", "FinishWatchingVideo"}) {
    SCOPED_TRACE(outcome);
    const int time = GameData::TimeLeft;
    Camera()->SendMessage(outcome, Variant(true));
    Seconds(1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(Any("HintCanvas/HelpImageBG")->activeSelf());
    EXPECT_EQ(room()->videoBonusHints, 0);
    // One second of unpaused play may cost one tick, so time - 1 is allowed.
    EXPECT_GE(GameData::TimeLeft, time - 1) << "no extra time";
  }
  EXPECT_TRUE(Log::Contains("ERROR "));
  EXPECT_TRUE(Log::Contains("GOTOV VIDEO"));
  // TimesLogged does not count the "GOTOV VIDEO" line found just above, so it looks for the line
  // "VIDEO" itself and not for a part of a longer one.
  EXPECT_EQ(TimesLogged("VIDEO"), 0) << "no video hint";
}

TEST_F(RoomVideoPauseTest, PauseAndResumeBlockTouchesForThreeSecondsAndTheBackKeyPausesAgain) {
  EnterPlaying(7);
  int before = clicks();
  Back();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(IsOpen("PopUpPause"));
  EXPECT_EQ(clicks(), before) << "pausing is silent";
  EXPECT_TRUE(blocker()->blocksRaycasts());
  // 2.9 s and then 0.2 s more bracket the three-second block.
  Seconds(2.9);
  EXPECT_TRUE(blocker()->blocksRaycasts());
  Seconds(0.2);
  EXPECT_FALSE(blocker()->blocksRaycasts());
  EXPECT_EQ(blocker()->alpha(), 0);

  before = clicks();
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpPause/AnimationHolder/Body/Buttons/BtnResume"));
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(blocker()->blocksRaycasts());
  // The popup's own entry leaves the stack with the tap, before play resumes, so the next back
  // press is already bound to pausing.
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"btnPauseClick"});
  Seconds(0.6);
  EXPECT_TRUE(paused());
  Seconds(0.15);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(IsOpen("PopUpPause"));
  // 0.6 + 0.15 + 2.4 makes 3.15 s since the resume tap, so its three-second block is over and the
  // pause button can be tapped again.
  Seconds(2.4);
  EXPECT_FALSE(blocker()->blocksRaycasts());
  ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/BtnPause"));
  EXPECT_TRUE(paused());
  EXPECT_EQ(MenuManager::activeMenu, "PopUpPause");
}

TEST_F(RoomVideoPauseTest, TheBackKeyOnThePausePopupResumesAsATapOnItsButtonWould) {
  EnterPlaying(7);
  Back();
  ASSERT_TRUE(IsOpen("PopUpPause"));
  // Only 0.1 s after the popup began to open, so the press that follows comes too early and must
  // do nothing.
  Seconds(0.1);
  const int before = clicks();
  Back();
  Seconds(0.2);
  EXPECT_EQ(clicks(), before) << "not while the popup opens: a tap would not reach it either";
  // About a second after the popup was asked for, it is fully open and the same key now works.
  Seconds(0.7);
  Back();
  EXPECT_EQ(clicks(), before + 1) << "the resume button's click";
  Seconds(0.8);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(IsOpen("PopUpPause"));
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"btnPauseClick"});
  Back();
  EXPECT_TRUE(paused()) << "and the key pauses again";
}

TEST_F(RoomVideoPauseTest, ABackPressRefusedDuringTheRoomsStartLeavesTheKeyArmed) {
  Boot();
  // Stored before the room is entered, so that it starts without the tutorial and the refusal
  // comes from the room's start alone.
  Preferences::SetInt("TUTORIAL", 1);
  Reenter(3);
  Seconds(0.5);
  Back();
  Seconds(0.5);
  EXPECT_FALSE(IsOpen("PopUpPause"));
  // The second press comes 2.2 s after entry, once the start is over. Had the refused press used
  // up the key's entry, this one would do nothing.
  Seconds(1.2);
  Back();
  EXPECT_TRUE(IsOpen("PopUpPause"));
}

TEST_F(RoomVideoPauseTest, PauseIsRefusedWhileBusyOrPausedAndMoreAppsOnlyWhileBusy) {
  struct Case {
    const char* what;
    bool tutorial;
    // A plain function pointer is enough because the lambdas capture nothing and change only
    // statics.
    void (*arrange)();
    bool moreAppsOpens;
  };
  const Case cases[] = {
      {"tutorial", true, [] {}, false},
      {"task animation", false, [] { RoomScene::bTaskAnim = true; }, false},
      {"last task done", false, [] { GameData::CompletedTasks = GameData::TotalTasks; }, false},
      {"already paused", false, [] { RoomScene::bPause = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tutorial) {
      // Room 1 entered this way is still in its tutorial, whereas EnterPlaying leads to a room in
      // normal play.
      Enter(1);
      Seconds(2.1);
    } else {
      EnterPlaying(1);
    }
    // Runs after the room is entered, since entering resets counters and flags and would undo it.
    c.arrange();
    const bool pausedBefore = paused();
    Camera()->SendMessage("btnPauseClick");
    Seconds(0.6);
    EXPECT_FALSE(IsOpen("PopUpPause"));
    // A refused press must not touch the flag: in the last case it was already true and stays so,
    // in the others it stays false.
    EXPECT_EQ(paused(), pausedBefore);
    Camera()->SendMessage("btnMoreAppsClick");
    Seconds(0.6);
    EXPECT_EQ(IsOpen("PopUpCrossPromotion"), c.moreAppsOpens);
  }
}

TEST_F(RoomVideoPauseTest, PausingWithTheOptionsMenuOpenClosesItWithItsClickFirst) {
  EnterPlaying(8);
  OpenOptions();
  EXPECT_TRUE(menuOpen());
  // The button is mirrored while the menu is open, and x returns to 1 when it closes.
  EXPECT_EQ(Any("Canvas/HUD/RightPanel/BtnMenu")->localScale().x, -1);
  const int before = clicks();
  ASSERT_TRUE(Tap("Canvas/HUD/RightPanel/BtnPause"));
  EXPECT_FALSE(menuOpen());
  EXPECT_EQ(clicks(), before + 1) << "the menu's click, none for the pause";
  // The animation may already have consumed the trigger in the frames the tap ran, so being in the
  // Hiding state counts as well.
  EXPECT_TRUE(menuAnimation()->IsTriggerSet("tHide") || menuAnimation()->currentStateName() == "Hiding");
  EXPECT_EQ(Any("Canvas/HUD/RightPanel/BtnMenu")->localScale().x, 1);
  EXPECT_TRUE(IsOpen("PopUpPause"));
}

TEST_F(RoomVideoPauseTest, TheOptionsMenuHidesAfterFiveSecondsOfPlayNotCountingTheMoreAppsPopup) {
  EnterPlaying(1);
  OpenOptions();
  // OpenOptions has already let 0.3 s pass, so this makes 4.7 s, and 0.5 s more makes 5.2 s, on
  // either side of the five-second limit.
  Seconds(4.4);
  EXPECT_TRUE(menuOpen());
  Seconds(0.5);
  EXPECT_FALSE(menuOpen());
  EXPECT_TRUE(Log::Contains("HIDE MORE OPTIONS"));
  EXPECT_EQ(Any("Canvas/HUD/RightPanel/BtnMenu")->localScale().x, 1);

  OpenOptions();
  // With the 0.3 s of OpenOptions, about one second of the five is used before the popup pauses
  // the count.
  Seconds(0.7);
  ASSERT_TRUE(Tap(std::string(kPanel) + "BtnMoreApps"));
  EXPECT_TRUE(paused());
  EXPECT_TRUE(IsOpen("PopUpCrossPromotion"));
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.back(), "btnCloseMoreAppsClick");
  Seconds(10);
  EXPECT_TRUE(menuOpen()) << "paused time does not count";
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/BtnClose"));
  // Play resumes 0.7 s after the popup closes. From there 3.2 s more bring the count to about 4.25
  // s, still open, and a further 1.1 s to about 5.35 s, closed.
  Seconds(0.75);
  EXPECT_FALSE(paused());
  Seconds(3.2);
  EXPECT_TRUE(menuOpen());
  Seconds(1.1);
  EXPECT_FALSE(menuOpen()) << "about four seconds after play resumed";
}

TEST_F(RoomVideoPauseTest, TheBackKeyClosesTheMoreAppsPopupAndPlayResumesShortlyAfter) {
  EnterPlaying(3);
  OpenOptions();
  const int before = clicks();
  ASSERT_TRUE(Tap(std::string(kPanel) + "BtnMoreApps"));
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(MenuManager::activeMenu, "PopUpCrossPromotion");
  // Time for the popup to open, so that the back press is not refused as one made too early.
  Seconds(0.5);
  Back();
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_EQ(clicks(), before + 2);
  Seconds(0.6);
  EXPECT_TRUE(paused());
  Seconds(0.15);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(IsOpen("PopUpCrossPromotion"));
}

// Closed by its own button, the popup takes its back entry with it: the key
// then pauses the room, as on a room with no popup, and raises no block that
// a popup already gone could never lower.
TEST_F(RoomVideoPauseTest, TheBackKeyAfterTheMoreAppsPopupClosedByItsButtonPausesTheRoom) {
  EnterPlaying(1);
  OpenOptions();
  Seconds(0.7);
  ASSERT_TRUE(Tap(std::string(kPanel) + "BtnMoreApps"));
  Seconds(0.5);
  ASSERT_TRUE(Tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/BtnClose"));
  Seconds(1);
  ASSERT_FALSE(IsOpen("PopUpCrossPromotion"));
  Back();
  Seconds(1);
  // This is another blocker than the room's own RoomBlockAll, which the back press raises as part
  // of pausing.
  EXPECT_FALSE(Get<InputBlocker>("Canvas/BlockAll")->blocksRaycasts());
  EXPECT_TRUE(IsOpen("PopUpPause"));
  EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"btnPauseClick"});
}

TEST_F(RoomVideoPauseTest, TheSoundButtonSwitchesSoundAndClicksOnlyWhenTurningItOn) {
  EnterPlaying(2);
  OpenOptions();
  const std::string button = std::string(kPanel) + "BtnSound";
  int before = clicks();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(SoundManager::soundOn, 0);
  // The default is the opposite of the expected value, here and after the second tap, so a setting
  // that was not stored fails the check.
  EXPECT_EQ(Preferences::GetInt("SoundOn", 1), 0);
  // The image marks the off state: it is enabled when sound is off and disabled when it is on.
  EXPECT_TRUE(Get<Image>(button + "/SoundOnOff")->enabled());
  EXPECT_EQ(clicks(), before);
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(Preferences::GetInt("SoundOn", 0), 1);
  EXPECT_FALSE(Get<Image>(button + "/SoundOnOff")->enabled());
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(RoomVideoPauseTest, TheMusicButtonFadesTheRoomsTuneOutAndPutsItOnAgain) {
  EnterPlaying(2);
  OpenOptions();
  const std::string button = std::string(kPanel) + "BtnMusic";
  ASSERT_TRUE(runtime->mixer().isPlaying("Music/Gameplay"));
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(Get<Image>(button + "/MusicOnOff")->enabled());
  // The tune fades, so it stops only after a while. These two seconds also stay within the five
  // after which the menu would hide, so the button can still be tapped.
  Seconds(2);
  EXPECT_FALSE(runtime->mixer().isPlaying("Music/Gameplay"));
  ASSERT_TRUE(Tap(button)) << "the menu is still open";
  Frames(2);
  EXPECT_EQ(SoundManager::musicOn, 1);
  EXPECT_FALSE(Get<Image>(button + "/MusicOnOff")->enabled());
  EXPECT_TRUE(runtime->mixer().isPlaying("Music/Gameplay"));
  // Switched on again, the tune must be back at its full playing volume of 0.5 and not at whatever
  // level the fade had reached.
  EXPECT_FLOAT_EQ(runtime->mixer().latest("Music/Gameplay")->volume, 0.5f);
}
}  // namespace
