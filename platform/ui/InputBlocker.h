#pragma once
// The full-screen interface group raised during transitions: while it blocks
// touches, nothing drawn below it (interface or world) can be touched, over
// the whole screen. It stretches over its parent when it wakes. It starts
// lowered; content or code raises it with setBlocksRaycasts(true).
#include "platform/ui/CanvasGroup.h"

class InputBlocker : public CanvasGroup {
 public:
  InputBlocker() { blocksRaycasts_ = false; }
  void Awake() override;
};
