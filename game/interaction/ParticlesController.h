#pragma once
// Flies a particle trail from a finished object to the task counter. Three
// systems let up to three trails fly at once; a completion while all three
// fly gets none. The end of the last trail decides whether the room is still
// busy with a task animation.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

class ParticleSystem;

class ParticlesController : public Behaviour {
 public:
  // Trails fly in front of the room, whatever the depths of their ends.
  static constexpr float kTrailDepth = -1;

  Ref<ParticleSystem> PS1;
  Ref<ParticleSystem> PS2;
  Ref<ParticleSystem> PS3;

  void Start() override;

  void ShootPS(Vec3 startPos, Vec3 endPos);

  TimedRoutine MovePS1(Vec3 start, Vec3 end);
  TimedRoutine MovePS2(Vec3 start, Vec3 end);
  TimedRoutine MovePS3(Vec3 start, Vec3 end);

  int flyingTrails() const { return bPS1Active + bPS2Active + bPS3Active; }

 private:
  // One flight on `system`, `busy` being its flag; the first system is placed
  // on the start before it starts playing, the others on the first pass.
  TimedRoutine Fly(Ref<ParticleSystem> system, bool& busy, Vec3 start, Vec3 end, bool placeBeforePlaying);

  bool bPS1Active = false;
  bool bPS2Active = false;
  bool bPS3Active = false;
};
