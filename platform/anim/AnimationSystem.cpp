/*
 * Gives controllers both clocks, since a controller may run on real time, while particle systems
 * get game time alone.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimationController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Time.h"

void AnimationSystem::Animate() {
  AnimationController::AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime());
  ParticleSystem::SimulateAll(Time::deltaTime());
}
