#pragma once
// Base of everything drawn as one piece of the frame's drawing order: sprites,
// particles, and whole interface canvases. Drawables draw by sorting layer
// (the settings' list order), then by order inside the layer; ties go to the
// one farther from the camera (greater z) first, then to scene order (depth
// first, in child order), so a later sibling draws over an earlier one.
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

  // Whether it takes a place of its own in the drawing order (a canvas inside
  // another one draws as part of it).
  virtual bool isDrawable() const { return true; }
  // Called each frame before its object's placement is read, for renderers
  // that place themselves (a canvas fits itself to the screen).
  virtual void PrepareFrame() {}
  // Appends this frame's quads. Called only for enabled renderers of active objects.
  virtual void AppendTo(RenderList& list, const RenderContext& context) = 0;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};
