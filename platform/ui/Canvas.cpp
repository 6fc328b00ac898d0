/*
 * Sizes a root canvas to the screen and draws a canvas by walking its objects. PrepareFrame and
 * Awake both lead to FitToScreen, which leaves nested canvases alone. AppendTo then hands a
 * DrawVisitor to CanvasWalk, which supplies each graphic's placement, alpha and clip, and the
 * graphic appends itself to the render list.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/list/RenderContext.h"
#include "platform/render/list/RenderList.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

TIDY_REGISTER_COMPONENT(Canvas, t) {
  t.Base<Renderer>();
  t.Property<bool>("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting);
}

// The height is fixed and the width follows the aspect: 16:9 gives 1920 x 1080.
Vec2 Canvas::ReferenceSize() { return {kReferenceHeight * Screen::aspect(), kReferenceHeight}; }

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = object().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::DrawingCanvasOf(const SceneObject& object) {
  // A nested canvas that does not override the sorting is passed over, since a canvas further up
  // draws its content.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isDrawable()) return c;
  return nullptr;
}

void Canvas::Awake() {
  if (!object().GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
  FitToScreen();
}

void Canvas::FitToScreen() {
  if (!isRootCanvas()) return;
  RectTransform* r = object().GetComponent<RectTransform>();
  if (!r) return;
  SceneObject& o = object();
  constexpr Vec3 kScale{kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit, 1};
  if (!(o.localScale() == kScale)) o.setLocalScale(kScale);
  const Vec3 p = o.localPosition();
  // Only x and y are centred; z keeps the value it was given.
  if (p.x != 0 || p.y != 0) o.setLocalPosition({0, 0, p.z});
  r->setAnchorMin({0.5f, 0.5f});
  r->setAnchorMax({0.5f, 0.5f});
  r->setPivot({0.5f, 0.5f});
  r->setSizeDelta(ReferenceSize());
}

namespace {
class DrawVisitor : public CanvasWalk::Visitor {
 public:
  explicit DrawVisitor(RenderList& list) : list_(list) {}
  // Lets the walk drop a whole subtree once its groups' alpha reaches zero.
  bool visitsTransparent() const override { return false; }
  void VisitGraphic(const Graphic& graphic, const CanvasWalkState& state, bool shown) override {
    // An empty clip hides the graphic only when a mask applies; without one, the clip rectangle
    // has no meaning.
    if (!shown || (state.clipped && state.clip.empty())) return;
    UIDrawContext context{state.localToScreen, state.groupAlpha, state.groupsInteractable,
                          state.clipped ? list_.AddClip(state.clip) : -1};
    graphic.AppendTo(list_, context);
  }
  void VisitBlocker(const InputBlocker&, const CanvasWalkState&) override {}

 private:
  RenderList& list_;
};
}  // namespace

void Canvas::AppendTo(RenderList& list, const RenderContext& context) {
  DrawVisitor visitor(list);
  CanvasWalk::Walk(*this, context.localToScreen, visitor);
}
