/*
 * Connects a drawing element to its surroundings: the rectangle it needs, the canvas that draws it
 * and the button that tints it. The button sets tintSource_, so DrawColor reads its current state
 * on each draw and no colour has to be stored or restored.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

TIDY_REGISTER_COMPONENT(Graphic, t) {
  t.Property<Color>("color", &Graphic::color, &Graphic::setColor);
  t.Property<bool>("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget);
}

void Graphic::Awake() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
  // A button that woke before its graphic existed takes it now.
  if (Button* b = object().GetComponent<Button>(); b && !b->targetGraphic()) b->setTargetGraphic(this);
}

RectTransform* Graphic::rectTransform() const { return object().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::DrawingCanvasOf(object()); }

Color Graphic::DrawColor(const UIDrawContext& context) const {
  Color c = color_;
  if (const Button* b = tintSource_.get()) {
    const Color tint = b->TintFor(context.groupsInteractable);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  // Alphas multiply: an opaque graphic under a disabled tint of 0.5 and a group at 0.5 draws at
  // 0.25.
  c.a *= context.groupAlpha;
  return c;
}
