#pragma once
// Where a popup's controls belong: on the cream face of the panel they sit on.
// The panel drawing's rim is 28 of its 800 x 600 at the sides and the top and
// 42 at the bottom, where its darker lower band runs; a button reaching into
// the rim reads as falling off the card.
#include <optional>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The face of the nearest panel above the control, in screen pixels.
inline std::optional<Rect> PanelFaceUnder(const SceneObject& control) {
  for (const SceneObject* o = control.parent(); o; o = o->parent()) {
    const Image* image = o->GetComponent<Image>();
    if (!image || !image->sprite() || image->sprite()->path.rfind("UI/Panel", 0) != 0) continue;
    const Rect r = o->GetComponent<RectTransform>()->screenRect();
    const float w = r.xMax - r.xMin, h = r.yMax - r.yMin;
    return Rect{r.xMin + w * 28 / 800, r.yMin + h * 42 / 600, r.xMax - w * 28 / 800, r.yMax - h * 28 / 600};
  }
  return std::nullopt;
}

// A close cross pinned to the panel's corner sits across the rim by design.
inline bool PinnedToTheCorner(const SceneObject& control) {
  const RectTransform* t = control.GetComponent<RectTransform>();
  return t && t->anchorMin().x == 1 && t->anchorMin().y == 1 && t->anchorMax().x == 1 && t->anchorMax().y == 1;
}

// "" when the control keeps `margin` pixels inside its panel's face (or sits
// on no panel), else what is wrong.
inline std::string OffItsPanelFace(const SceneObject& control, float margin) {
  const std::optional<Rect> face = PanelFaceUnder(control);
  if (!face || PinnedToTheCorner(control)) return "";
  const Rect r = control.GetComponent<RectTransform>()->screenRect();
  std::string off;
  if (r.xMin < face->xMin + margin) off += " left";
  if (r.xMax > face->xMax - margin) off += " right";
  if (r.yMin < face->yMin + margin) off += " bottom";
  if (r.yMax > face->yMax - margin) off += " top";
  return off.empty() ? "" : control.Path() + " reaches into the panel's rim at the" + off;
}
