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

// The back stack and the popups on screen after a press.
struct AfterPress {
  Strings stack;
  std::optional<Strings> open;
};

struct BackCase {
  const char* what;
  const char* screen;
  Strings taps;  // before the back key, each followed by its popup's opening
  Privacy privacy;
  AfterPress first, second;
};

// A popup on top closes by the key, and the key stays armed for the screen
// below; the leaving confirmations wait for their answer.
TEST_F(ScreenBackKeyTest, WhatTheBackKeyDoesOnEachScreenAndWhatASecondPressDoes) {
  using P = Privacy;
  const std::string close = "ClosePopUpMenuEsc*";
  const AfterPress confirming{{close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}};
  const BackCase cases[] = {
      {"home", "Home", {}, P::Answered, confirming, confirming},
      {"home, more games open", "Home", {"BtnMoreGames"}, P::Answered, {{"HomeBackClick"}, Strings{}}, confirming},
      {"home, help open", "Home", {"BtnHelp"}, P::Answered, {{"HomeBackClick"}, Strings{}}, confirming},
      {"home, privacy prompt open", "Home", {}, P::Unanswered, {{"HomeBackClick"}, Strings{}}, confirming},
      {"map", "Map", {}, P::Answered, confirming, confirming},
      {"map, confirmation from the back button", "Map", {"BtnBack"}, P::Answered,
       {{"BackClick", close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}},
       {{"BackClick", close + "PopUpAreYouSure"}, Strings{"PopUpAreYouSure"}}},
      {"map, more games open", "Map", {"BtnMoreGames"}, P::Answered, {{"BackClick"}, Strings{}}, confirming},
      {"splash", "Splash", {}, P::Answered, {{}, std::nullopt}, {{}, std::nullopt}},
      // Refused during the room's start; the pause keeps the stack's only entry.
      {"room", "Room", {}, P::Answered, {{"btnPauseClick"}, Strings{}}, {{"btnPauseClick"}, Strings{}}},
  };
  for (const BackCase& c : cases) {
    NewPhone();
    const std::string screen = c.screen;
    if (screen == "Splash") {
      Boot(PhoneOptions());
      Load("Splash");
      Frames(1);
    } else {
      StartGame(c.privacy);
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

    for (int press = 1; press <= 2; ++press) {
      Back();
      Seconds(screen == "Splash" ? 0.1 : 0.5);  // the splash screen moves on after a second
      EXPECT_EQ(scene(), screen) << c.what << ", press " << press;
      const AfterPress& after = press == 1 ? c.first : c.second;
      EXPECT_EQ(Stack(), after.stack) << c.what << ", press " << press;
      if (after.open) {
        EXPECT_EQ(OpenPopUps(), *after.open) << c.what << ", press " << press;
      }
    }
  }
}
}  // namespace
