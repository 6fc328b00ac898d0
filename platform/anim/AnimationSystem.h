#pragma once
// Frame step 5: animation controllers advance by the frame's game time
// (scaled, so a time scale of 0 freezes them). Their events fire inside this
// step, before LateUpdate.
#include "platform/core/EngineSystem.h"

class AnimationSystem : public EngineSystem {
 public:
  void Animate() override;
};
