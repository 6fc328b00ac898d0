#pragma once
// The root of an interface: as high as 1080 canvas units and as wide as the
// screen's aspect makes it, scaled to 0.01 world unit per canvas unit and
// centred on the camera, so interface and world objects share one space.
//
// A root canvas is one drawable among the world's renderers, with its own
// sorting layer and order; inside it, hierarchy order decides. A canvas below
// another one draws as part of it unless it overrides the sorting, in which
// case it is a drawable of its own.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vec.h"

class Canvas : public Component {
 public:
  static constexpr float kReferenceHeight = 1080;
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
  // (1080 x aspect, 1080).
  static Vec2 ReferenceSize();

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  int sortingLayerIndex() const;
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }

  // No canvas above it.
  bool isRootCanvas() const;
  // Draws as its own drawable: a root canvas or one that overrides sorting.
  bool isDrawable() const { return isRootCanvas() || overrideSorting_; }
  // The canvas whose drawable contains this object, or nullptr.
  static Canvas* DrawingCanvasOf(const SceneObject& object);

  // A root canvas takes the screen's size; children follow when it changed.
  void FitToScreen();

  void Awake() override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};
