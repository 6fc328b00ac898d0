#pragma once
// Lays out the children of a list container in one column or one row with a
// fixed gap before, between and after them, all at the first child's size
// along the list, and sizes the container to fit. Content asks for it through
// SetSizeAndChildern; the layout waits for the end of the frame, so children
// added in the same frame take part.
#include "platform/core/Behaviour.h"

class DynamicContentSize : public Behaviour {
 public:
  // Column (true) or row (false).
  bool isVertical = true;
  float itemSpacing = 10;
  // Along the list; taken from the first child at every layout.
  float itemSize = 0;

  void SetSizeAndChildern();

 private:
  TimedRoutine LayOutChildren();
};
