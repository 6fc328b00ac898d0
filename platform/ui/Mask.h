#pragma once
// Clips everything below its object to its rectangle (the screen bounding box
// of it), for drawing and for touches. Disabling the component stops the
// clipping. The mask's own graphic is drawn unless showMaskGraphic is off.
#include "platform/core/Component.h"

class Mask : public Component {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void setShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

 private:
  bool showMaskGraphic_ = true;
};
