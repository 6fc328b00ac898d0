/*
 * Presses the back key twice on each screen, with and without popups open, and compares the scene,
 * the stack of back actions and the visible popups with a table. Each case gets a new phone and
 * reaches its screen by playing: through the splash screen to home, then by taps to the map and
 * the room.
 */
#include <optional>
#include <string>
#include <vector>

#include "tests/game/menus/ScreenFixture.h"

namespace {
using Strings = std::vector<std::string>;

class ScreenBackKeyTest : public ScreenTest {
 protected:
  // The popups on screen, in the scene's order.
  Strings OpenPopUps() {
    // Hidden popups are children too, so the active flag decides. A scene without this holder
    // gives an empty list.
    Strings open;
    if (SceneObject* popUps = Find("Canvas/PopUps"))
      for (const auto& p : popUps->children())
        if (p->activeSelf()) open.push_back(p->name());
    return open;
  }
};

struct BackCase {
  const char* what;
  const char* screen;
  Strings taps;  // before the back key, each followed by its popup's opening
  Privacy privacy;
  Strings stack;                  // after the press
  // No value skips the check, while an empty list demands that no popup is open.
  std::optional<Strings> open;    // popups on screen after the press
};

TEST_F(ScreenBackKeyTest, WhatTheBackKeyDoesOnEachScreenAndThatASecondPressDoesNothing) {
  using P = Privacy;
  const std::string close = "ClosePopUpMenuEsc*";
  const BackCase cases[] = {
      {"home", "Home", {}, P::Answered, {close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}},
      {"home, more games open", "Home", {"BtnMoreGames"}, P::Answered, {"HomeBackClick"}, Strings{}},
      {"home, help open", "Home", {"BtnHelp"}, P::Answered, {"HomeBackClick", close + "PopUpHelp"},
       Strings{"PopUpHelp"}},
      {"home, privacy prompt open", "Home", {}, P::Unanswered, {"HomeBackClick"}, Strings{}},
      {"map", "Map", {}, P::Answered, {close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}},
      {"map, confirmation from the back button", "Map", {"BtnBack"}, P::Answered,
       {"BackClick", close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}},
      {"map, more games open", "Map", {"BtnMoreGames"}, P::Answered, {"BackClick"}, Strings{}},
      {"splash", "Splash", {}, P::Answered, {}, std::nullopt},
      // The room's pause is its own; the key leaves its only entry in place.
      {"room", "Room", {}, P::Answered, {"btnPauseClick"}, std::nullopt},
  };
  for (const BackCase& c : cases) {
    NewPhone();
    const std::string screen = c.screen;
    // StartGame would play on to the home screen, so the splash case boots by hand and stops after
    // one frame.
    if (screen == "Splash") {
      Boot(PhoneOptions());
      Load("Splash");
      Frames(1);
    } else {
      StartGame(c.privacy);
      // Brings the home screen to about 1.5 s, past the second at which the privacy prompt opens.
      if (c.privacy == P::Unanswered) Seconds(1.0);
      if (screen != "Home") {
        ASSERT_TRUE(Tap("BtnPlay"));
        Seconds(1.5);
      }
      if (screen == "Room") {
        ASSERT_TRUE(Tap("ButtonPlayRoom1"));
        Seconds(0.5);
      }
    }
    ASSERT_EQ(scene(), screen) << c.what;
    for (const std::string& button : c.taps) {
      ASSERT_TRUE(Tap(button)) << c.what;
      Seconds(0.4);
    }

    // Both presses are held to the same expected values, so the second must change nothing. On the
    // plain home screen the first press swaps HomeBackClick for the confirmation's close entry,
    // and the second leaves that entry and the popup in place.
    for (int press = 1; press <= 2; ++press) {
      Back();
      Seconds(screen == "Splash" ? 0.1 : 0.5);  // the splash screen moves on after a second
      EXPECT_EQ(scene(), screen) << c.what << ", press " << press;
      EXPECT_EQ(Stack(), c.stack) << c.what << ", press " << press;
      if (c.open) EXPECT_EQ(OpenPopUps(), *c.open) << c.what << ", press " << press;
    }
  }
}
}  // namespace
