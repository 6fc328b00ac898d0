#pragma once
// Sits on the root object of a popup panel: plays its opening and closing
// animation and holds the scene's full-screen input blocker up while one runs.
// The opening animation ends by calling MenuOpened, the closing one MenuClosed.
// `backButton` is what the back key presses while this popup is on top (a
// close or resume button); a popup without one leaves the key to the back
// stack.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AnimationController;
class Button;
class InputBlocker;

class Menu : public Behaviour {
 public:
  Ref<Button> backButton;

  void Awake() override;
  void Start() override;

  void OpenMenu();
  void CloseMenu();
  void MenuOpened();
  void MenuClosed();
  void ResetObject();
  void DisableObject(std::string gameObjectName);

  // The back key on this popup: presses `backButton` as a tap on its centre
  // would, so a blocker or a transition that would stop the tap stops the
  // key too. False when the popup has no back button, true otherwise, pressed
  // or not.
  bool AnswerBackKey();

 private:
  // The popup may open before its first frame, so the blocker is found late by name.
  InputBlocker* Blocker();

  Ref<AnimationController> _animtor;
  Ref<InputBlocker> BlockAll;
};
