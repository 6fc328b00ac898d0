#pragma once
// The home screen's controller, on the main camera's object: play, the sound
// switch, help, more games and the exit confirmation. One second after the
// screen starts it asks the privacy question until the player has answered.
#include "game/menus/MenuScreen.h"
#include "platform/core/Ref.h"

class SceneObject;

class HomeScene : public MenuScreen {
 public:
  static inline Ref<HomeScene> instance;

  static constexpr float kPlayDelaySeconds = 0.3f;

  Ref<SceneObject> PopUpHelp;
  Ref<SceneObject> privacyPolicy;
  // The back key is ignored while help is open.
  bool _isHelp = false;

  void Awake() override;
  void Start() override;

  void btnPlayClick();
  void btnHelpClick();
  void btnCloseHelpClick();
  void HomeBackClick();
  void YesButtonExitGamePopUpMenu();
  void NoButtonExitGamePopUpMenu();
  void ExitGame();
};
