#pragma once
// What the screens outside the room share: the popup manager they open their
// popups through, the sound button, the more-games popup, the confirmation
// popup and the full-screen blocker. The home and map controllers build on it.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class Image;
class InputBlocker;
class MenuManager;
class SceneObject;

class MenuScreen : public Behaviour {
 public:
  SpriteRef SoundOn;
  SpriteRef SoundOff;
  Ref<Image> BtnSoundIcon;
  Ref<SceneObject> PopUpCrossPromotion;
  Ref<SceneObject> PopUpAreYouSure;
  Ref<MenuManager> menuManager;

  void btnSoundClick();
  void btnMoreGamesClick();
  void ClickSound();
  void LateUpdate() override;

 protected:
  MenuScreen() = default;

  // Takes the blocker at "Canvas/BlockAll" and lets touches through; false when there is none.
  bool TakeBlocker();
  // For the rest of the screen's life: the screen is being left.
  void BlockTouches();
  void ShowSoundIcon();
  void OpenPopUp(const Ref<SceneObject>& popUp);
  void ClosePopUp(const Ref<SceneObject>& popUp);
  static TimedRoutine LoadSceneAfter(float seconds, std::string sceneName);

  Ref<InputBlocker> BlockAll;

 private:
  bool leaving_ = false;
};
