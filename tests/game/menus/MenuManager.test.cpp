/*
 * Checks MenuManager: opening and closing popups, the back key entries they push, the rate and
 * privacy prompts, the message popup and loading scenes by name. ShowPopUpMenu activates a popup
 * and blocks touches while it animates, and records its name in activeMenu; ClosePopUpMenu undoes
 * this and hides the object only when the closing animation is over. Stack and name change at
 * once, while visibility and the blocker need time to pass, which is why some checks come after a
 * wait of half a second. activeMenu and the stack are static, shared by all managers.
 */
#include "game/menus/MenuManager.h"

#include "game/menus/EscapeButtonManager.h"
#include "game/menus/HomeScene.h"
#include "game/menus/Rate.h"
#include "game/state/CPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuScenes.h"

namespace {
using Strings = std::vector<std::string>;

class MenuManagerTest : public MenuSceneTest {
 protected:
  // Reads a text of the message popup by its path below Body. The path must exist and carry a
  // Text, since neither result is checked here.
  static std::string Label(const std::string& path) {
    return MenuManager::FindInScene("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/" + path)
        ->GetComponent<Text>()
        ->text();
  }
};

TEST_F(MenuManagerTest, APopUpBlocksTouchesWhileItsAnimationsRunAndIsHiddenAfterClosing) {
  StartIn("Home");
  SceneObject* a = PopUp("PopUpA");
  Manager().ShowPopUpMenu(a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(Blocker().blocksRaycasts());
  Seconds(0.5);
  EXPECT_FALSE(Blocker().blocksRaycasts());
  EXPECT_TRUE(Log::Contains("Menu opened"));
  EXPECT_EQ(mixer->startCount("Sounds/PopUp"), 1);

  Manager().ClosePopUpMenu(a);
  // The popup stays active so that its closing animation can be seen; only after the wait is it
  // hidden and the blocker released.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(Blocker().blocksRaycasts());
  Seconds(0.5);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(Blocker().blocksRaycasts());
  EXPECT_TRUE(Log::Contains("Menu closed"));
  EXPECT_EQ(mixer->startCount("Sounds/PopUp"), 2);
}

// Entries are matched by popup name and not by position, so closing PopUpA while PopUpB lies above
// it leaves PopUpB's entry in place.
TEST_F(MenuManagerTest, OutsideTheRoomPopUpsPushTheirCloseEntriesAndEachCloseTakesOnlyItsOwn) {
  StartIn("Home");
  Manager().ShowPopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpA");
  Manager().ShowPopUpMenu(PopUp("PopUpB"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpB");
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick", "ClosePopUpMenuEsc*PopUpA", "ClosePopUpMenuEsc*PopUpB"}));
  Manager().ClosePopUpMenu(PopUp("PopUpB"));
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick", "ClosePopUpMenuEsc*PopUpA"}));
  // A is still on screen, but only the popup opened last is recorded.
  EXPECT_EQ(MenuManager::activeMenu, "");
  Manager().ClosePopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
  // Closed again (the rate prompt closes after a star and on "no thanks"):
  // nothing of it is left to pop, and the screen keeps its back action.
  Manager().ClosePopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(Stack(), Strings{"HomeBackClick"});
  // Out of order: each close takes its own entry.
  Manager().ShowPopUpMenu(PopUp("PopUpA"));
  Manager().ShowPopUpMenu(PopUp("PopUpB"));
  Manager().ClosePopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick", "ClosePopUpMenuEsc*PopUpB"}));
}

TEST_F(MenuManagerTest, InTheRoomPopUpsNeverTouchTheBackKeyStack) {
  StartIn("Room");
  Manager().ShowPopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpA");
  Seconds(0.5);
  Manager().ClosePopUpMenu(PopUp("PopUpA"));
  EXPECT_EQ(MenuManager::activeMenu, "");
  // PopUpB was never opened. Closing it must not take btnPauseClick, the room's base entry.
  Manager().ClosePopUpMenu(PopUp("PopUpB"));
  EXPECT_EQ(Stack(), (Strings{"btnPauseClick"}));
}

// NoMenu has no menu component, so showing it only activates the object: no sound, no recorded
// name and no back key entry. Closing it leaves it active, and a null popup is accepted without
// effect.
TEST_F(MenuManagerTest, APopUpWithoutAMenuIsOnlySwitchedOn) {
  StartIn("Home");
  Manager().ShowPopUpMenu(PopUp("NoMenu"));
  Manager().ShowPopUpMenu(nullptr);
  Manager().ClosePopUpMenu(PopUp("NoMenu"));
  Frames(5);
  EXPECT_TRUE(PopUp("NoMenu")->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick"}));
  EXPECT_FALSE(mixer->wasStarted("Sounds/PopUp"));
}

TEST_F(MenuManagerTest, TheBackKeyCloseFindsOnlyAnOpenPopUp) {
  StartIn("Home");
  // The popup is still closed here, so this call must change nothing; the same call works once the
  // popup is open.
  Manager().ClosePopUpMenuEsc("PopUpA");
  Manager().ShowPopUpMenu(PopUp("PopUpA"));
  Seconds(0.5);
  Manager().ClosePopUpMenuEsc("PopUpA");
  Seconds(0.5);
  EXPECT_FALSE(PopUp("PopUpA")->activeSelf());
  EXPECT_EQ(Stack(), (Strings{"HomeBackClick"}));
}

// The limit is strict: 5 starts do not open the prompt and 6 do. Opening sets the stored counter
// back to 0 and saves once, which the last two checks on storage compare with the count taken
// before the start. A missing alreadyRated counts as not rated.
TEST_F(MenuManagerTest, TheRatePromptOpensAtTheFirstHomeScreenOnceStartsPassFive) {
  struct Case {
    const char* what;
    int alreadyRated;  // -1: not stored
    int starts;
    bool opens;
    int storedAfter;
  };
  const Case cases[] = {{"five starts", -1, 5, false, 5},
                        {"six starts", -1, 6, true, 0},
                        {"not rated yet", 0, 7, true, 0},
                        {"already rated", 1, 9, false, 9}};
  for (const Case& c : cases) {
    SetUp();
    // Preferences are written after SetUp, which installs a new empty storage, and before StartIn,
    // where the prompt is decided.
    if (c.alreadyRated >= 0) Preferences::SetInt("alreadyRated", c.alreadyRated);
    Preferences::SetInt("appStartedNumber", c.starts);
    const int saves = storage->SaveCount();
    StartIn("Home");
    EXPECT_EQ(PopUp("PopUpRate")->activeSelf(), c.opens) << c.what;
    EXPECT_EQ(Preferences::GetInt("appStartedNumber", -1), c.storedAfter) << c.what;
    EXPECT_EQ(storage->SaveCount(), saves + (c.opens ? 1 : 0)) << c.what;
    EXPECT_EQ(Rate::alreadyRated, c.alreadyRated > 0 ? 1 : 0) << c.what;
    // A player who rated is not even counted.
    EXPECT_EQ(Rate::appStartedNumber, c.alreadyRated == 1 ? 0 : (c.opens ? 0 : c.starts)) << c.what;
    EXPECT_EQ(Log::Contains("appStartedNumber " + std::to_string(c.starts)), c.alreadyRated != 1) << c.what;
  }
}

TEST_F(MenuManagerTest, TheRatePromptIsConsideredOncePerProcess) {
  StartIn("Home");
  Load("Map");
  // Nine starts would open the prompt on a first visit, but Home has already been shown in this
  // process, so the counter is neither used nor reset.
  Preferences::SetInt("appStartedNumber", 9);
  Load("Home");
  EXPECT_FALSE(PopUp("PopUpRate")->activeSelf());
  EXPECT_EQ(Preferences::GetInt("appStartedNumber"), 9);
}

TEST_F(MenuManagerTest, TheManagerSwitchesOffItsDisabledObjectsAndClearsTheRecordedPopUp) {
  StartIn("Home");
  MenuManager::activeMenu = "PopUpPause";
  SceneObject* target = SceneObject::Create("Banner");
  // A second manager is created while Home is running. Its first frame switches off the listed
  // objects and empties the shared activeMenu.
  auto* manager = SceneObject::Create("Other")->AddComponent<MenuManager>();
  manager->disabledObjects = {target};
  Frames(1);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(MenuManager::activeMenu, "");
}

// These operations are called by message with a full path as the argument, the way scene content
// uses them. The last call names a path that does not exist and must pass without harm.
TEST_F(MenuManagerTest, ContentSwitchesObjectsAndPopUpsByPath) {
  StartIn("Home");
  SceneObject* canvas = SceneObject::Find("Canvas");
  canvas->SendMessage("EnableObject", std::string("Canvas/PopUps/NoMenu"));
  EXPECT_TRUE(PopUp("NoMenu")->activeSelf());
  canvas->SendMessage("DisableObject", std::string("Canvas/PopUps/NoMenu"));
  EXPECT_FALSE(PopUp("NoMenu")->activeSelf());
  canvas->SendMessage("ShowPopUpMenu", std::string("Canvas/PopUps/PopUpB"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpB");
  canvas->SendMessage("EnableObject", std::string("Canvas/Nowhere"));
}

// Setting the title alone leaves the popup closed, while setting the message opens it.
// ShowPopUpDialog sets both, and an empty title replaces the old one instead of keeping it.
TEST_F(MenuManagerTest, TheMessagePopUpTakesItsTexts) {
  StartIn("Home");
  Manager().ShowPopUpMessageTitleText("Oops");
  EXPECT_EQ(Label("HeaderHolder/TextHeader"), "Oops");
  EXPECT_FALSE(PopUp("PopUpMessage")->activeSelf());
  Manager().ShowPopUpMessageCustomMessageText("Try later");
  EXPECT_EQ(Label("ContentHolder/TextBG/TextMessage"), "Try later");
  EXPECT_TRUE(PopUp("PopUpMessage")->activeSelf());
  Manager().ShowPopUpDialog("", "Video not available at the moment");
  EXPECT_EQ(Label("HeaderHolder/TextHeader"), "");
  EXPECT_EQ(Label("ContentHolder/TextBG/TextMessage"), "Video not available at the moment");
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
}

TEST_F(MenuManagerTest, ScenesLoadByNameAndARefusedNameKeepsTheScene) {
  StartIn("Home");
  Manager().LoadScene("");
  EXPECT_TRUE(Log::Contains("Can't load scene: Level name to set"));
  Manager().LoadScene("Nowhere");
  // The path leads to a scene that exists, but only plain names are accepted, so this is refused
  // like the two calls before it.
  Manager().LoadScene("../Scenes/Home");
  Frames(1);
  EXPECT_EQ(Engine::Current().sceneName(), "Home");
  EXPECT_NE(SceneObject::Find("Canvas"), nullptr);
  int refusals = 0;
  // rfind with position 0 matches only at the start of the line, so it works as a prefix test.
  // Three refused names must give three lines.
  for (const auto& line : Log::Lines()) refusals += line.text.rfind("Can't load scene: ", 0) == 0;
  EXPECT_EQ(refusals, 3);
  Manager().LoadSceneAsync("Map");
  Frames(1);
  EXPECT_EQ(Engine::Current().sceneName(), "Map");
}

TEST_F(MenuManagerTest, ThePrivacyPromptOpensOneSecondAfterHomeUnlessAnswered) {
  for (bool answered : {false, true}) {
    SetUp();
    if (answered) CPlayerPrefs::SetBool("IsrivacyPolicyClicked", true);
    StartIn("Home");
    HomeScene::instance->StartRoutine(Manager().PrivayPolicyPopup());
    // The prompt waits one second: at 0.9 s it is closed in both cases, and at 1.1 s it is open
    // only if the question has not been answered.
    Seconds(0.9);
    EXPECT_FALSE(PopUp("PopUpPrivacy")->activeSelf());
    Seconds(0.2);
    EXPECT_EQ(PopUp("PopUpPrivacy")->activeSelf(), !answered) << (answered ? "answered" : "not answered");
  }
}
}  // namespace
