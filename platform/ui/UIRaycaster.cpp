/*
 * Gathers the drawables in drawing order and walks the canvases among them with a visitor that
 * appends what lies under the point to one list shared by all canvases. That list is then read
 * backwards, so what was drawn last comes first, up to and including the first blocker.
 */
#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/render/list/DrawOrder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"

namespace {
// Collects, in drawing order, what of one canvas lies under the point.
class HitVisitor : public CanvasWalk::Visitor {
 public:
  HitVisitor(Vec2 point, const Canvas& canvas, std::vector<UIHit>& hits)
      : point_(point), layer_(canvas.sortingLayerIndex()), order_(canvas.sortingOrder()), hits_(hits) {}

  bool visitsTransparent() const override { return true; }

  void VisitGraphic(const Graphic& graphic, const CanvasWalkState& state, bool) override {
    if (!graphic.raycastTarget() || !state.groupsBlockRaycasts) return;
    if (state.clipped && !state.clip.Contains(point_)) return;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    // The point is taken back into the graphic's own space, so a turned or scaled rectangle is
    // tested as it is drawn, not by its bounds on the screen.
    const Vec2 local = state.localToScreen.Inverse().Apply({point_.x, point_.y, 0}).xy();
    if (!rect->rect().Contains(local)) return;
    hits_.push_back({const_cast<Graphic*>(&graphic), &graphic.object(), false, layer_, order_});
  }

  void VisitBlocker(const InputBlocker& blocker, const CanvasWalkState& state) override {
    // The blocker's own flag is part of the state; the groups above it can take it out too.
    if (!state.groupsBlockRaycasts) return;
    // No rectangle is tested: a blocker counts wherever the point is.
    hits_.push_back({nullptr, &blocker.object(), true, layer_, order_});
  }

 private:
  Vec2 point_;
  int layer_, order_;
  std::vector<UIHit>& hits_;
};
}  // namespace

std::vector<UIHit> UIRaycaster::RaycastAll(Vec2 screenPx) {
  std::vector<DrawEntry> drawables;
  DrawOrder::Collect(drawables);
  std::vector<UIHit> inDrawingOrder;
  for (const DrawEntry& e : drawables)
    if (const auto* canvas = dynamic_cast<const Canvas*>(e.renderer)) {
      HitVisitor visitor(screenPx, *canvas, inDrawingOrder);
      CanvasWalk::Walk(*canvas, e.localToScreen, visitor);
    }
  std::vector<UIHit> hits;
  // Drawn as A, blocker, B, the result is B, blocker; A is left out.
  for (auto it = inDrawingOrder.rbegin(); it != inDrawingOrder.rend(); ++it) {
    hits.push_back(*it);
    if (it->blocksEverythingBelow) break;
  }
  return hits;
}
