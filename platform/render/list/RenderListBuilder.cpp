/*
 * Refills the caller's list from scratch in one pass, with a single context shared by all entries.
 */
#include "platform/render/list/RenderListBuilder.h"

#include "platform/core/Screen.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/RenderContext.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/Renderer.h"

void RenderListBuilder::Build(RenderList& list) {
  list.Clear();
  list.screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Clear() does not touch clearColor, so without a main camera the list keeps the colour it had.
  if (const Camera* camera = Camera::main()) list.clearColor = camera->backgroundColor();
  DrawOrder::Collect(entries_);
  RenderContext context;
  context.worldToScreen = Camera::WorldToScreenTransform();
  for (const DrawEntry& e : entries_) {
    context.localToScreen = e.localToScreen;
    e.renderer->AppendTo(list, context);
  }
}
