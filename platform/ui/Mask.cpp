/*
 * Registers the mask's property; the clipping itself happens in CanvasWalk.
 */
#include "platform/ui/Mask.h"

#include "platform/core/ComponentRegistry.h"

TIDY_REGISTER_COMPONENT(Mask, t) {
  t.Property<bool>("showMaskGraphic", &Mask::showMaskGraphic, &Mask::setShowMaskGraphic);
}
