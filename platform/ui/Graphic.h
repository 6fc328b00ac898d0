#pragma once
// Base of the interface elements that draw (images, text labels): a colour,
// whether it is a target for touches, and its object's rectangle.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class Button;
class Canvas;
class RectTransform;
class RenderList;
struct UIDrawContext;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  // Its object's rectangle (added when the graphic wakes, if missing).
  RectTransform* rectTransform() const;
  // The canvas that draws it.
  Canvas* canvas() const;

  // The colour as drawn, before premultiplying: the colour, the tint of a
  // button that uses this graphic, and the groups' alpha.
  Color DrawColor(const UIDrawContext& context) const;
  // Appends this frame's quads or text runs. Called only for enabled graphics of active objects.
  virtual void AppendTo(RenderList& list, const UIDrawContext& context) const = 0;

  void Awake() override;

 private:
  friend class Button;
  Color color_;
  bool raycastTarget_ = true;
  Ref<Button> tintSource_;
};
