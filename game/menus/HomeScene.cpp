/*
 * Answers the home screen's buttons and its back action. Start hides the privacy prompt, hands its
 * timing to the MenuManager and prepares sound icon and game data; after that the handlers open
 * and close popups or load the map. The static instance lets EscapeButtonManager and MenuManager
 * reach this screen.
 */
#include "game/menus/HomeScene.h"

#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MenuManager.h"
#include "game/services/AdsManager.h"
#include "game/state/GameData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(HomeScene, t) {
  t.Base<MenuScreen>();
  t.Field("PopUpHelp", &HomeScene::PopUpHelp);
  t.Field("privacyPolicy", &HomeScene::privacyPolicy);
  t.Field("_isHelp", &HomeScene::_isHelp);
  t.Operation("btnPlayClick", &HomeScene::btnPlayClick);
  t.Operation("btnHelpClick", &HomeScene::btnHelpClick);
  t.Operation("btnCloseHelpClick", &HomeScene::btnCloseHelpClick);
  t.Operation("HomeBackClick", &HomeScene::HomeBackClick);
  t.Operation("YesButtonExitGamePopUpMenu", &HomeScene::YesButtonExitGamePopUpMenu);
  t.Operation("NoButtonExitGamePopUpMenu", &HomeScene::NoButtonExitGamePopUpMenu);
  t.Operation("ExitGame", &HomeScene::ExitGame);
}

namespace {
const StaticsRegistrar kHomeSceneStatics([] { Statics::Register("HomeScene.instance", HomeScene::instance); });
}  // namespace

void HomeScene::Awake() { instance = this; }

void HomeScene::Start() {
  // Hidden first; PrivayPolicyPopup shows it again after its wait unless the stored answer says
  // otherwise.
  if (SceneObject* prompt = privacyPolicy.get()) prompt->SetActive(false);
  // On this controller, so the wait ends with the home screen.
  if (menuManager) StartRoutine("PrivayPolicyPopup", menuManager->PrivayPolicyPopup());
  Device::setMultiTouchEnabled(false);
  // Without the blocker the sound icon and GameData::Init are skipped too.
  if (!TakeBlocker()) return;
  ShowSoundIcon();
  GameData::Init();
}

// Touches stay open meanwhile: a second press only repeats the same load.
void HomeScene::btnPlayClick() {
  ClickSound();
  StartRoutine(LoadSceneAfter(kPlayDelaySeconds, "Map"));
}

void HomeScene::btnHelpClick() {
  ClickSound();
  OpenPopUp(PopUpHelp);
  _isHelp = true;
}

void HomeScene::btnCloseHelpClick() {
  ClickSound();
  ClosePopUp(PopUpHelp);
  _isHelp = false;
}

// Reached by name from the "HomeBackClick" base entry in EscapeButtonManager, so the two names
// must stay equal.
void HomeScene::HomeBackClick() {
  ClickSound();
  OpenPopUp(PopUpAreYouSure);
}

void HomeScene::YesButtonExitGamePopUpMenu() {
  Log::Info("exit game: ");
  ClosePopUp(PopUpAreYouSure);
  Device::Quit();
}

void HomeScene::NoButtonExitGamePopUpMenu() {
  Log::Info("NoButtonExitGamePopUpMenu : ");
  ClosePopUp(PopUpAreYouSure);
  // A back key press took the base entry off the stack and disarmed the key. This restores both,
  // so the next press asks again.
  if (EscapeButtonManager* escape = EscapeButtonManager::instance.get()) escape->DisableEscape();
}

// Only passes the request to the AdsManager, if there is one; Device::Quit is called in
// YesButtonExitGamePopUpMenu.
void HomeScene::ExitGame() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowKestrel();
}
