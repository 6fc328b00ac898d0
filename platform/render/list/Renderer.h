#pragma once
// Base of everything drawn in the world (sprites, particles). Each renderer is
// one drawable of the frame: drawables draw by sorting layer (the settings'
// list order), then by order inside the layer; ties go to the one farther
// from the camera (greater z) first, then to scene order (depth first, in
// child order), so a later sibling draws over an earlier one.
#include <string>

#include "platform/core/Component.h"

class RenderList;
struct RenderContext;

class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  // Draw position of the sorting layer; unknown names draw as "Default".
  int sortingLayerIndex() const;

  // Appends this frame's quads. Called only for enabled renderers of active objects.
  virtual void AppendTo(RenderList& list, const RenderContext& context) = 0;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};
