#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimationController.h"
#include "platform/core/Time.h"

void AnimationSystem::Animate() { AnimationController::AdvanceAll(Time::deltaTime()); }
