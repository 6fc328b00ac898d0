/*
 * Tracks one press at a time: OnPointerDown starts it, and OnPointerUp must follow before another
 * is taken, even when OnPointerExit has already ended the pressed look.
 */
#include "game/menus/ButtonControll.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

TIDY_REGISTER_COMPONENT(ButtonControll, t) { t.Field("changeInteractable", &ButtonControll::changeInteractable); }

void ButtonControll::Start() {
  anim = object().GetComponent<AnimationController>();
  btn = object().GetComponent<Button>();
}

void ButtonControll::OnPointerDown(PointerEventData&) {
  // With changeInteractable set, a button made non-interactable by sliding off passes this test
  // too; without it, such a button ignores the press.
  if (!btn || !(changeInteractable || btn->interactable()) || !bPointerUp) return;
  btn->setInteractable(true);
  bPointerIn = true;
  bPointerUp = false;
  ShowPressed(true);
}

void ButtonControll::OnPointerUp(PointerEventData&) {
  bPointerIn = false;
  bPointerUp = true;
  ShowPressed(false);
}

void ButtonControll::OnPointerExit(PointerEventData&) {
  bPointerIn = false;
  ShowPressed(false);
  if (!changeInteractable || !btn) return;
  btn->setInteractable(false);
  if (anim) anim->SetTrigger("Highlighted");
}

void ButtonControll::ShowPressed(bool pressed) {
  if (anim) anim->SetBool("bPointerIn", pressed);
}
