#pragma once
// Gives a button a pressed look through its animation controller (the bool
// "bPointerIn", the trigger "Highlighted") and cancels the press when the
// finger slides off before the release.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"

class AnimationController;
class Button;

class ButtonControll : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
 public:
  // Sliding off makes the button non-interactable, so the release cannot
  // click; the next accepted press makes it interactable again.
  bool changeInteractable = true;

  void Start() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 private:
  void ShowPressed(bool pressed);

  bool bPointerIn = false;
  // A new press is accepted only once the last one was released.
  bool bPointerUp = true;
  Ref<AnimationController> anim;
  Ref<Button> btn;
};
