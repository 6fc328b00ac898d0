/*
 * Visits a canvas's graphics and blockers with the state gathered from the objects above them.
 * Walk first collects what lies above the canvas through Inherited, then Visit recurses from the
 * canvas object down. State is passed by value, so a group or mask affects its own subtree and not
 * its siblings.
 */
#include "platform/ui/CanvasWalk.h"

#include "platform/core/SceneObject.h"
#include "platform/render/list/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace {
void ApplyGroup(const CanvasGroup& group, CanvasWalkState& state) {
  // Nested alphas multiply: 0.5 inside 0.5 gives 0.25. The flags below are combined with "and", so
  // one group saying false settles it for everything underneath.
  state.groupAlpha *= group.alpha();
  state.groupsInteractable = state.groupsInteractable && group.interactable();
  state.groupsBlockRaycasts = state.groupsBlockRaycasts && group.blocksRaycasts();
}

void ApplyMask(const RectTransform& rect, const Transform2D& localToScreen, CanvasWalkState& state) {
  const Rect r = rect.rect();
  Rect box;
  bool first = true;
  // All four corners are transformed because rotation can make any of them the extreme. A 100 x
  // 100 square turned by 45 degrees gives a box about 141 wide.
  for (Vec2 corner : {r.min(), Vec2{r.xMax, r.yMin}, r.max(), Vec2{r.xMin, r.yMax}}) {
    const Vec2 p = localToScreen.Apply({corner.x, corner.y, 0}).xy();
    if (first) box = {p.x, p.y, p.x, p.y};
    box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x), std::max(box.yMax, p.y)};
    first = false;
  }
  // Nested masks can only narrow the clip.
  state.clip = state.clipped ? state.clip.Intersect(box) : box;
  state.clipped = true;
}

const Mask* EnabledMask(const SceneObject& object) {
  for (const auto& c : object.components())
    if (const auto* m = c->As<Mask>(); m && m->enabled()) return m;
  return nullptr;
}
}  // namespace

void CanvasWalk::Walk(const Canvas& canvas, const Transform2D& canvasToScreen, Visitor& visitor) {
  Visit(canvas.object(), canvas, Inherited(canvas.object(), canvasToScreen), visitor);
}

CanvasWalkState CanvasWalk::Inherited(const SceneObject& canvasObject, const Transform2D& canvasToScreen) {
  CanvasWalkState state;
  state.localToScreen = canvasToScreen;
  const Transform2D camera = Camera::WorldToScreenTransform();
  // Starts at the parent, because Visit applies the canvas object's own groups and mask. Climbing
  // upwards is fine: products, "and" and intersections do not depend on order.
  for (const SceneObject* o = canvasObject.parent(); o; o = o->parent()) {
    for (const auto& c : o->components())
      if (const auto* g = c->As<CanvasGroup>(); g && g->enabled()) ApplyGroup(*g, state);
    if (EnabledMask(*o))
      if (const auto* r = o->GetComponent<RectTransform>()) ApplyMask(*r, camera * o->localToWorld(), state);
  }
  return state;
}

void CanvasWalk::Visit(const SceneObject& object, const Canvas& canvas, CanvasWalkState state, Visitor& visitor) {
  const Mask* mask = nullptr;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    const Component* component = c.get();
    // Leaves before anything is visited, so the other canvas's whole subtree, including graphics
    // on its own object, is left to its own walk.
    if (const auto* other = component->As<Canvas>(); other && other != &canvas && other->isDrawable())
      return;
    if (const auto* g = component->As<CanvasGroup>()) ApplyGroup(*g, state);
    else if (const auto* m = component->As<Mask>()) mask = m;
  }
  if (state.groupAlpha <= 0 && !visitor.visitsTransparent()) return;

  // A second pass, so groups and masks take effect whatever the order of components on the object.
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* g = c->As<Graphic>())
      visitor.VisitGraphic(*g, state, !mask || mask->showMaskGraphic());
    else if (const auto* b = c->As<InputBlocker>())
      visitor.VisitBlocker(*b, state);
  }
  if (object.childCount() == 0) return;

  // The mask narrows only the children's state; its own graphic was visited above without that
  // clip.
  CanvasWalkState below = state;
  if (mask)
    if (const auto* r = object.GetComponent<RectTransform>()) ApplyMask(*r, state.localToScreen, below);
  const Transform2D parentToScreen = state.localToScreen;
  for (const auto& child : object.children()) {
    if (!child->activeSelf()) continue;
    below.localToScreen =
        parentToScreen * Transform2D::FromLocal(child->localPosition(), child->localRotation(), child->localScale());
    Visit(*child, canvas, below, visitor);
  }
}
