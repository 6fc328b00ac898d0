/*
 * Checks the stack of named actions behind the back key: scene loads lay a base entry, popups and
 * screens push more, and a press takes the top one and runs it. Each test brings a scene up,
 * changes the stack or a flag, presses the key, and compares the recorded calls, the remaining
 * entries and the disabled flag. `Stack()` lists the entries from bottom to top, so the last one
 * is what the next press meets. The recorded calls add up over a test, so expected lists hold the
 * earlier presses as well.
 */
#include "game/menus/EscapeButtonManager.h"

#include <functional>
#include <string>

#include "game/menus/MapScene.h"
#include "game/menus/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/game/menus/MenuScenes.h"

namespace {
using Strings = std::vector<std::string>;

class EscapeButtonTest : public MenuSceneTest {};

// Before each load the stack is given a stale popup entry and the key is disabled, so a scene that
// merely added its entry or left the flag alone would fail. The splash lays no entry at all.
TEST_F(EscapeButtonTest, EverySceneLoadLaysOnlyItsBaseEntryAndEnablesTheKey) {
  struct Case {
    const char* scene;
    Strings stack;
  };
  const Case cases[] = {{"Home", {"HomeBackClick"}}, {"Map", {"BackClick"}}, {"Room", {"btnPauseClick"}},
                        {"Splash", {}}};
  // The loop touches the manager before its own first load, so a scene has to bring it up here.
  Load("Splash");
  for (const Case& c : cases) {
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpA");
    Escape().bDisableEsc = true;
    Load(c.scene);
    EXPECT_EQ(Stack(), c.stack) << c.scene;
    EXPECT_FALSE(Escape().bDisableEsc) << c.scene;
  }
  EXPECT_TRUE(Log::Contains("on level loaded: "));
}

// The star is written only with a parameter; an empty one gives the bare name. The order of the
// list also shows that new entries go to the end.
TEST_F(EscapeButtonTest, AnEntryIsTheBareNameOrTheNameAStarAndTheParameter) {
  EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", "");
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpHelp");
  EXPECT_EQ(Stack(), (Strings{"btnCloseMoreAppsClick", "ClosePopUpMenuEsc*PopUpHelp"}));
  EXPECT_TRUE(Log::Contains("AddEscapeButonFunction : "));
}

// Only the leaving confirmations disable the key; every other press, refused
// or not, leaves it armed for the next.
TEST_F(EscapeButtonTest, WhatTheBackKeyDoesOnEachScreenAndWhatASecondPressDoes) {
  // `calls`, `stack` and `disabled` describe the state after the first press. `afterSecondPress`
  // lists the calls of both presses together, not just those of the second.
  struct Case {
    const char* what;
    const char* scene;
    std::function<void()> before;
    Strings calls;
    Strings stack;
    bool disabled;
    Strings afterSecondPress;
  };
  // The popup is looked up when the returned function runs, as the scene holding it does not exist
  // while the table is built.
  const auto open = [](const char* name) { return [name] { MenuManager::OfScene()->ShowPopUpMenu(PopUp(name)); }; };
  // On the bare home screen the press runs its action, which puts the confirmation's entry on the
  // stack and disables the key. With a popup on top the first press only closes it, and the second
  // reaches the base entry. The room's pause action leaves its entry in place, so two presses give
  // two calls. The splash ignores the key even with an entry waiting.
  const Case cases[] = {
      {"home", "Home", [] {}, {"HomeBackClick"}, {"ClosePopUpMenuEsc*PopUpAreYouSure"}, true, {"HomeBackClick"}},
      {"home, a popup on top", "Home", open("PopUpA"), {}, {"HomeBackClick"}, false, {"HomeBackClick"}},
      {"map", "Map", [] {}, {"BackClick"}, {"ClosePopUpMenuEsc*PopUpAreYouSure"}, true, {"BackClick"}},
      {"map, confirmation from the on-screen button", "Map", [] { MapScene::instance->temp = true; }, {}, {"BackClick"},
       false, {}},
      {"map, a popup on top", "Map", open("PopUpB"), {}, {"BackClick"}, false, {"BackClick"}},
      {"room", "Room", [] {}, {"btnPauseClick"}, {"btnPauseClick"}, false, {"btnPauseClick", "btnPauseClick"}},
      {"room, more apps open", "Room",
       [] { EscapeButtonManager::AddEscapeButonFunction("btnCloseMoreAppsClick", ""); }, {"btnCloseMoreAppsClick"},
       {"btnPauseClick"}, false, {"btnCloseMoreAppsClick", "btnPauseClick"}},
      {"empty stack", "Home", [] { EscapeButtonManager::EscapeButonFunctionStack.clear(); }, {}, {}, false, {}},
      {"splash", "Splash", [] { EscapeButtonManager::AddEscapeButonFunction("HomeBackClick", ""); }, {},
       {"HomeBackClick"}, false, {}},
  };
  for (const Case& c : cases) {
    // The framework runs `SetUp()` once per test, so it is called again for each row; otherwise
    // calls and open popups of one case would carry over into the next.
    SetUp();
    StartIn(c.scene);
    c.before();
    // Gives a popup opened by `before` time to finish arriving, and the wait after the press lets
    // it finish closing before `activeSelf()` is read.
    Seconds(0.5);
    Back();
    Seconds(0.5);
    EXPECT_EQ(BackActions::calls, c.calls) << c.what;
    EXPECT_EQ(Stack(), c.stack) << c.what;
    EXPECT_EQ(Escape().bDisableEsc, c.disabled) << c.what;
    // Every screen but the splash has both popups, and the press left neither open.
    if (std::string(c.scene) != "Splash") {
      for (const char* name : {"PopUpA", "PopUpB"}) {
        ASSERT_NE(PopUp(name), nullptr) << c.what << ": " << name;
        EXPECT_FALSE(PopUp(name)->activeSelf()) << c.what << ": " << name;
      }
    }
    Back();
    Seconds(0.5);
    // Where the first press disabled the key, the second must add nothing, so the list is compared
    // with the first press's calls.
    EXPECT_EQ(BackActions::calls, c.disabled ? c.calls : c.afterSecondPress) << c.what << ": the second press";
  }
}

TEST_F(EscapeButtonTest, ReArmingRebuildsTheStackForTheScreen) {
  StartIn("Home");
  Back();
  Seconds(0.5);
  // The press has replaced the base entry with the confirmation's and disabled the key; this call
  // has to undo both, or the next press would be ignored.
  Escape().DisableEscape();
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick"}));
  EXPECT_FALSE(Escape().bDisableEsc);
  Back();
  EXPECT_EQ(BackActions::calls, (Strings{"HomeBackClick", "HomeBackClick"}));

  Load("Map");
  // With `temp` set the map ignores the key, so re-arming must clear that flag as well as lay the
  // entry.
  MapScene::instance->temp = true;
  Escape().DisableEscape();
  EXPECT_FALSE(MapScene::instance->temp);
  EXPECT_EQ(Stack(), (Strings{"BackClick"}));
  // `DisableEscape1()` follows `_isBack` on the map: while it is set the stack ends up empty, and
  // once it is cleared the base entry returns.
  MapScene::instance->_isBack = true;
  Escape().DisableEscape1();
  EXPECT_EQ(Stack(), Strings{});
  MapScene::instance->_isBack = false;
  Escape().DisableEscape1();
  EXPECT_EQ(Stack(), (Strings{"BackClick"}));

  Load("Room");
  // The room's entry survives its own press, so a re-arm that pushed without clearing first would
  // leave two of them.
  Back();
  Escape().DisableEscape1();
  EXPECT_EQ(Stack(), (Strings{"btnPauseClick"}));
  EXPECT_FALSE(Escape().bDisableEsc);
  Back();
  EXPECT_EQ(BackActions::calls, (Strings{"HomeBackClick", "HomeBackClick", "btnPauseClick", "btnPauseClick"}));
}

// A popup closed by its own button can leave its entry behind: the press
// drops it and goes on to what the player sees.
TEST_F(EscapeButtonTest, AnEntryOfAPopUpThatIsNotOpenIsDroppedAndThePressGoesOn) {
  // Two stale entries lie above the base one. A single press has to drop both and still run the
  // home action, rather than use up one press for each.
  StartIn("Home");
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpB");
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "PopUpA");
  Back();
  Seconds(0.5);
  EXPECT_EQ(BackActions::calls, Strings{"HomeBackClick"});
  EXPECT_EQ(Stack(), (Strings{"ClosePopUpMenuEsc*PopUpAreYouSure"}));
}

// Loading the splash twice would add a second manager if each load kept its own. The address check
// also rules out the first being replaced by a new one.
TEST_F(EscapeButtonTest, OneManagerServesTheWholeProcess) {
  Load("Splash");
  EscapeButtonManager* first = &Escape();
  Load("Splash");
  Load("Home");
  int managers = 0;
  SceneObject::VisitActive([&](SceneObject& o) {
    managers += o.GetComponent<EscapeButtonManager>() != nullptr;
    return false;
  });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(&Escape(), first);
  Back();
  // A second manager reacting to the same press would record a second call.
  EXPECT_EQ(BackActions::calls, (Strings{"HomeBackClick"}));
}
}  // namespace
