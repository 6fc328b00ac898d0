/*
 * Rebuilds the same list in place, then lends it to the presenter if one is set.
 */
#include "platform/render/list/RenderSystem.h"

void RenderSystem::Render() {
  builder_.Build(list_);
  if (presenter_) presenter_(list_);
}
