#include "game/menus/Menu.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(Menu, t) {
  t.Field("backButton", &Menu::backButton);
  t.Operation("OpenMenu", &Menu::OpenMenu);
  t.Operation("CloseMenu", &Menu::CloseMenu);
  t.Operation("MenuOpened", &Menu::MenuOpened);
  t.Operation("MenuClosed", &Menu::MenuClosed);
  t.Operation("ResetObject", &Menu::ResetObject);
  t.Operation("DisableObject", &Menu::DisableObject);
}

namespace {
InputBlocker* BlockerAt(const char* path) {
  SceneObject* o = SceneObject::Find(path);
  return o ? o->GetComponent<InputBlocker>() : nullptr;
}
}  // namespace

void Menu::Awake() {
  _animtor = GetComponent<AnimationController>();
  if (auto* rect = GetComponent<RectTransform>()) {
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
  }
}

void Menu::Start() { BlockAll = BlockerAt("Canvas/BlockAll"); }

InputBlocker* Menu::Blocker() {
  if (!BlockAll) BlockAll = BlockerAt("BlockAll");
  return BlockAll.get();
}

bool Menu::AnswerBackKey() {
  Button* button = backButton.get();
  if (!button) return false;
  auto* rect = button->GetComponent<RectTransform>();
  if (!rect || !button->isActiveAndEnabled()) return true;
  SceneObject* top = PointerRaycaster::TopObjectAt(rect->screenRect().center());
  if (top && (top == &button->object() || top->IsChildOf(&button->object()))) button->Press();
  return true;
}

void Menu::OpenMenu() {
  InputBlocker* blocker = Blocker();
  // Without its animation the popup would never report the end of the
  // transition, and a raised blocker would never come down again.
  AnimationController* animator = _animtor.get();
  if (!animator) return;
  animator->SetTrigger("tOpen");
  animator->ResetTrigger("tClose");
  if (blocker) blocker->setBlocksRaycasts(true);
}

void Menu::CloseMenu() {
  InputBlocker* blocker = Blocker();
  AnimationController* animator = _animtor.get();
  if (!animator) return;
  // A hidden popup plays no closing animation, so nothing would lower the
  // blocker again: closing one that is already gone (the room's more-apps
  // popup closed by its button, then by the back key) leaves touches alone.
  if (!object().activeInHierarchy()) return;
  animator->SetTrigger("tClose");
  animator->ResetTrigger("tOpen");
  if (blocker) blocker->setBlocksRaycasts(true);
}

void Menu::MenuOpened() {
  InputBlocker* blocker = Blocker();
  Log::Info("Menu opened");
  if (blocker) blocker->setBlocksRaycasts(false);
}

void Menu::MenuClosed() {
  InputBlocker* blocker = Blocker();
  Log::Info("Menu closed");
  if (blocker) blocker->setBlocksRaycasts(false);
  object().SetActive(false);
}

void Menu::ResetObject() { object().SetActive(false); }

void Menu::DisableObject(std::string gameObjectName) {
  SceneObject* target = SceneObject::Find(gameObjectName);
  if (target && target->activeSelf()) target->SetActive(false);
}
