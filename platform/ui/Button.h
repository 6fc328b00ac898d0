#pragma once
// A tappable interface element: on a tap, when interactable, it calls its
// bindings in order. A button that is not interactable (itself, or through a
// group above it) ignores taps and shows its target graphic dimmed.
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Graphic.h"

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable itself and under no group that says otherwise.
  bool IsInteractable() const;

  // The graphic that shows the button's state; its own object's graphic by default.
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* graphic);
  Color disabledTint() const { return disabledTint_; }
  void setDisabledTint(Color tint) { disabledTint_ = tint; }
  // The tint its target graphic is drawn with, given the groups above it.
  Color TintFor(bool groupsInteractable) const;

  void OnPointerClick(PointerEventData& eventData) override;
  // Calls the bindings as a tap would, if the button takes taps now.
  void Press();

  void Awake() override;

  std::vector<Binding> onClick;

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color disabledTint_{0.78f, 0.78f, 0.78f, 0.5f};
};
