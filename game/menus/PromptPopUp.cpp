/*
 * Closes a named prompt through the scene's popup manager and plays the opening animation found on
 * the prompt's own object.
 */
#include "game/menus/PromptPopUp.h"

#include "game/menus/MenuManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

TIDY_REGISTER_COMPONENT(PromptPopUp, t) {
  t.Operation("HideRateMenu", &PromptPopUp::HideRateMenu);
  t.Operation("ShowRateMenu", &PromptPopUp::ShowRateMenu);
}

void PromptPopUp::HideRateMenu(std::string popUpName) {
  MenuManager* manager = MenuManager::OfScene();
  SceneObject* popUp = SceneObject::Find(popUpName);
  // Nothing is closed when the scene has no manager or no popup is found by that name.
  if (manager && popUp) manager->ClosePopUpMenu(popUp);
}

void PromptPopUp::ShowRateMenu() {
  if (auto* animator = object().GetComponent<AnimationController>()) animator->Play("Open");
}
