#pragma once
// The root of an interface: as high as 1080 canvas units and as wide as the
// screen's aspect makes it, scaled to 0.01 world unit per canvas unit and
// centred on the camera, so interface and world objects share one space.
//
// A root canvas is one drawable among the world's renderers, with its own
// sorting layer and order; inside it, hierarchy order decides. A canvas below
// another one draws as part of it unless it overrides the sorting, in which
// case it is a drawable of its own.
#include "platform/core/Vec.h"
#include "platform/render/list/Renderer.h"

class SceneObject;

class Canvas : public Renderer {
 public:
  static constexpr float kReferenceHeight = 1080;
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
  // (1080 x aspect, 1080).
  static Vec2 ReferenceSize();

  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }

  // No canvas above it.
  bool isRootCanvas() const;
  // A root canvas, or one that overrides the sorting.
  bool isDrawable() const override { return overrideSorting_ || isRootCanvas(); }
  // The canvas whose drawable contains this object, or nullptr.
  static Canvas* DrawingCanvasOf(const SceneObject& object);

  // A root canvas takes the screen's size; children follow when it changed.
  void FitToScreen();

  void PrepareFrame() override { FitToScreen(); }
  void AppendTo(RenderList& list, const RenderContext& context) override;
  void Awake() override;

 private:
  bool overrideSorting_ = false;
};
