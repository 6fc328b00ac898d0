#pragma once
// Frame step 5: animation controllers, then particle systems, advance by the
// frame's game time (scaled, so a time scale of 0 freezes them). Controllers
// go first so a system an animation moves emits from where it now is.
// Animation events fire inside this step, before LateUpdate.
#include "platform/core/EngineSystem.h"

class AnimationSystem : public EngineSystem {
 public:
  void Animate() override;
};
