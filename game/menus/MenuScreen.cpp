#include "game/menus/MenuScreen.h"

#include "game/audio/SoundManager.h"
#include "game/menus/MenuManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"

TIDY_REGISTER_COMPONENT(MenuScreen, t) {
  t.Field("SoundOn", &MenuScreen::SoundOn);
  t.Field("SoundOff", &MenuScreen::SoundOff);
  t.Field("BtnSoundIcon", &MenuScreen::BtnSoundIcon);
  t.Field("PopUpCrossPromotion", &MenuScreen::PopUpCrossPromotion);
  t.Field("PopUpAreYouSure", &MenuScreen::PopUpAreYouSure);
  t.Field("menuManager", &MenuScreen::menuManager);
  t.Operation("btnSoundClick", &MenuScreen::btnSoundClick);
  t.Operation("btnMoreGamesClick", &MenuScreen::btnMoreGamesClick);
  t.Operation("ClickSound", &MenuScreen::ClickSound);
}

bool MenuScreen::TakeBlocker() {
  SceneObject* blocker = SceneObject::Find("Canvas/BlockAll");
  BlockAll = blocker ? blocker->GetComponent<InputBlocker>() : nullptr;
  if (!BlockAll) return false;
  BlockAll->setBlocksRaycasts(false);
  return true;
}

// The blocker's alpha stays as it is: it only stops touches.
void MenuScreen::BlockTouches() {
  leaving_ = true;
  if (BlockAll) BlockAll->setBlocksRaycasts(true);
}

// A popup shares the blocker and lowers it when its closing animation ends,
// which can come after the screen has started to leave (the map's back
// confirmation closes as the way home starts). After the animations, so no
// touch of the next frame gets through.
void MenuScreen::LateUpdate() {
  if (leaving_ && BlockAll && !BlockAll->blocksRaycasts()) BlockAll->setBlocksRaycasts(true);
}

void MenuScreen::ShowSoundIcon() {
  if (BtnSoundIcon) BtnSoundIcon->setSprite(SoundManager::soundOn != 0 ? SoundOn : SoundOff);
}

// The click comes after the change, so it is heard only when sound is now on.
void MenuScreen::btnSoundClick() {
  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->SetSound(SoundManager::soundOn == 0);
  ShowSoundIcon();
  ClickSound();
}

void MenuScreen::btnMoreGamesClick() {
  ClickSound();
  OpenPopUp(PopUpCrossPromotion);
}

void MenuScreen::ClickSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_ButtonClick();
}

void MenuScreen::OpenPopUp(const Ref<SceneObject>& popUp) {
  if (menuManager) menuManager->ShowPopUpMenu(popUp);
}

void MenuScreen::ClosePopUp(const Ref<SceneObject>& popUp) {
  if (menuManager) menuManager->ClosePopUpMenu(popUp);
}

TimedRoutine MenuScreen::LoadSceneAfter(float seconds, std::string sceneName) {
  co_await WaitForSeconds(seconds);
  Engine::Current().LoadScene(sceneName);
}
