/*
 * Gives the blocker the group's properties and, on waking, a rectangle that exactly covers its
 * parent's, replacing any anchors and offsets set earlier.
 */
#include "platform/ui/InputBlocker.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(InputBlocker, t) { t.Base<CanvasGroup>(); }

void InputBlocker::Awake() {
  RectTransform* r = object().GetComponent<RectTransform>();
  if (!r) r = object().AddComponent<RectTransform>();
  r->setAnchorMin({0, 0});
  r->setAnchorMax({1, 1});
  r->setOffsetMin({0, 0});
  r->setOffsetMax({0, 0});
}
