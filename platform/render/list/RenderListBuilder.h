#pragma once
// Builds the frame's render list from the running scene: every drawable in
// drawing order appends its quads and text runs. Keeps its scratch space
// between frames so a steady scene builds without allocating.
#include <vector>

#include "platform/render/list/DrawOrder.h"

class RenderList;

class RenderListBuilder {
 public:
  void Build(RenderList& list);

 private:
  std::vector<DrawEntry> entries_;
};
