/*
 * Registers the group's properties and keeps alpha within 0..1, so multiplying nested groups can
 * never make a graphic more opaque than its own colour.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"

TIDY_REGISTER_COMPONENT(CanvasGroup, t) {
  t.Property<float>("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha);
  t.Property<bool>("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts);
  t.Property<bool>("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable);
}

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
