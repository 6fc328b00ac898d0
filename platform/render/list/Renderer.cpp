/*
 * Exposes the sorting properties by name and looks the layer's index up on each call, so a renamed
 * layer needs no refresh.
 */
#include "platform/render/list/Renderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"

TIDY_REGISTER_COMPONENT(Renderer, t) {
  t.Property<std::string>("sortingLayerName", &Renderer::sortingLayerName, &Renderer::setSortingLayerName);
  t.Property<int>("sortingOrder", &Renderer::sortingOrder, &Renderer::setSortingOrder);
}

int Renderer::sortingLayerIndex() const { return Layers::SortingLayerIndex(sortingLayerName_); }
