#pragma once
// Which interface elements lie under a screen point, top-most first. It takes
// graphics that are raycast targets, enabled, on active objects, inside every
// mask above them and not below a group with blocksRaycasts off. A raised
// input blocker ends the list: it is reported as the last hit, marked as
// stopping everything below it.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/ui/UIHit.h"

class UIRaycaster {
 public:
  static std::vector<UIHit> RaycastAll(Vec2 screenPx);
};
