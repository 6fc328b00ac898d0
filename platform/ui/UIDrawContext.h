#pragma once
// What a graphic is given to append itself: where its object lands on the
// screen and the state inherited from above it in its canvas.
#include "platform/core/Transform2D.h"

struct UIDrawContext {
  Transform2D localToScreen;
  float groupAlpha = 1;          // product of the interface groups' alphas above
  bool groupsInteractable = true;
  int clip = -1;                 // clip index in the render list, -1 unclipped
};
