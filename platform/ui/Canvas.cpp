#include "platform/ui/Canvas.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(Canvas, t) {
  t.Property<std::string>("sortingLayerName", &Canvas::sortingLayerName, &Canvas::setSortingLayerName);
  t.Property<int>("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder);
  t.Property<bool>("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting);
}

Vec2 Canvas::ReferenceSize() { return {kReferenceHeight * Screen::aspect(), kReferenceHeight}; }

int Canvas::sortingLayerIndex() const { return Layers::SortingLayerIndex(sortingLayerName_); }

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = object().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::DrawingCanvasOf(const SceneObject& object) {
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
  if (p.x != 0 || p.y != 0) o.setLocalPosition({0, 0, p.z});
  r->setAnchorMin({0.5f, 0.5f});
  r->setAnchorMax({0.5f, 0.5f});
  r->setPivot({0.5f, 0.5f});
  r->setSizeDelta(ReferenceSize());
}
