#pragma once
// Keeps its object's rectangle on the part of the screen that no notch,
// rounded corner or system bar covers: the anchors follow the screen's safe
// insets, so children anchored to its edges stay where a finger can reach
// them and the eye can see them. Meant for a full-screen child of a root
// canvas; the content's offsets (sizeDelta, position) are kept.
#include "platform/core/Component.h"
#include "platform/core/Screen.h"

class SafeArea : public Component {
 public:
  void Awake() override { Follow(); }
  // Insets can change on a running page (rotation, a resized window).
  void Update() override { Follow(); }

 private:
  void Follow();

  ScreenInsets applied_{-1, -1, -1, -1};
  int appliedWidth_ = 0;
  int appliedHeight_ = 0;
};
