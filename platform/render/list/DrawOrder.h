#pragma once
// The frame's drawables (enabled renderers of active objects that draw on
// their own, canvases included) in drawing order, back to front, each with
// where its object lands on the screen. See Renderer.h for the order.
#include <vector>

#include "platform/core/Transform2D.h"

class Renderer;
class SceneObject;

struct DrawEntry {
  Renderer* renderer = nullptr;
  Transform2D localToScreen;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float depth = 0;   // world z
  int sequence = 0;  // scene order
};

class DrawOrder {
 public:
  // Replaces `out` with the running scene's drawables, sorted.
  static void Collect(std::vector<DrawEntry>& out);

 private:
  static void Visit(SceneObject& object, const Transform2D& parentToScreen, std::vector<DrawEntry>& out);
};
