/*
 * Turns taps into binding calls and keeps the button linked with the graphic it tints. A click
 * goes through Press, which checks the component, its own flag and the groups above before running
 * the bindings. Button and graphic point at each other, so drawing can ask for TintFor.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

TIDY_REGISTER_COMPONENT(Button, t) {
  t.Property<bool>("interactable", &Button::interactable, &Button::setInteractable);
  t.Field("onClick", &Button::onClick);
  t.Property<Color>("disabledTint", &Button::disabledTint, &Button::setDisabledTint);
}

void Button::Awake() {
  if (!targetGraphic_) setTargetGraphic(object().GetComponent<Graphic>());
}

void Button::setTargetGraphic(Graphic* graphic) {
  // The old graphic is released only if it still points here; another button may have claimed it
  // since.
  if (Graphic* old = targetGraphic_.get(); old && old->tintSource_ == this) old->tintSource_.reset();
  targetGraphic_ = graphic;
  if (graphic) graphic->tintSource_ = this;
}

bool Button::IsInteractable() const {
  if (!interactable_) return false;
  // The climb starts at the button's own object, so a group beside it counts too.
  for (const SceneObject* o = &object(); o; o = o->parent())
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable()) return false;
  return true;
}

Color Button::TintFor(bool groupsInteractable) const {
  return interactable_ && groupsInteractable ? Color{1, 1, 1, 1} : disabledTint_;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A binding may change the list (a popup rebinding its buttons); call the bindings as they were.
  const std::vector<Binding> bindings = onClick;
  for (const Binding& b : bindings) b.Invoke();
}
