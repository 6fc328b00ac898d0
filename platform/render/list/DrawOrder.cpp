/*
 * Walks the active scene tree from the roots, carrying each object's transform down to its
 * children, and gathers the drawable renderers into one sorted list. Visit records entries in
 * scene order and Collect then sorts them. An inactive object takes its whole subtree out of the
 * walk.
 */
#include "platform/render/list/DrawOrder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/Renderer.h"

void DrawOrder::Collect(std::vector<DrawEntry>& out) {
  out.clear();
  const Transform2D camera = Camera::WorldToScreenTransform();
  for (const auto& root : Engine::Current().roots())
    if (root->activeSelf()) Visit(*root, camera, out);
  std::sort(out.begin(), out.end(), [](const DrawEntry& a, const DrawEntry& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Greater z is drawn first, so z 5 lies behind z 2. The sequence settles ties, since std::sort
    // alone does not keep equal entries in order.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
}

void DrawOrder::Visit(SceneObject& object, const Transform2D& parentToScreen, std::vector<DrawEntry>& out) {
  bool hasRenderer = false;
  for (const auto& c : object.components())
    if (auto* r = c->As<Renderer>(); r && r->enabled()) {
      // Runs before the local transform and isDrawable are read, so changes it makes to them count
      // in this same frame.
      r->PrepareFrame();
      hasRenderer = true;
    }
  const Transform2D localToScreen =
      parentToScreen * Transform2D::FromLocal(object.localPosition(), object.localRotation(), object.localScale());
  if (hasRenderer)
    for (const auto& c : object.components())
      if (auto* r = c->As<Renderer>(); r && r->enabled() && r->isDrawable())
        out.push_back({r, localToScreen, r->sortingLayerIndex(), r->sortingOrder(), localToScreen.tz,
                       static_cast<int>(out.size())});
  for (const auto& child : object.children())
    if (child->activeSelf()) Visit(*child, localToScreen, out);
}
