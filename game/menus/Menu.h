#pragma once
// Sits on the root object of a popup panel: plays its opening and closing
// animation and holds the scene's full-screen input blocker up while one runs.
// The opening animation ends by calling MenuOpened, the closing one MenuClosed.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AnimationController;
class InputBlocker;

class Menu : public Behaviour {
 public:
  void Awake() override;
  void Start() override;

  void OpenMenu();
  void CloseMenu();
  void MenuOpened();
  void MenuClosed();
  void ResetObject();
  void DisableObject(std::string gameObjectName);

 private:
  // The popup may open before its first frame, so the blocker is found late by name.
  InputBlocker* Blocker();

  Ref<AnimationController> _animtor;
  Ref<InputBlocker> BlockAll;
};
