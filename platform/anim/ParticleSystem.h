#pragma once
// A simple emitter: particles leave the object's position at a rate (and in
// a burst at the start of each cycle), fly straight at a speed in a cone
// around the object's up direction, and grow or shrink and change colour over
// their lifetime. Particles live in world space, so moving the system leaves a
// trail; those emitted in one frame spread along the way it moved.
//
// Play and Stop act on the systems of the child objects too. Stop only ends
// emission: live particles fly out their lifetime, and the system counts as
// playing until the last one is gone. Hiding the object clears its particles.
// Simulated in frame step 5 (AnimationSystem) on game time.
#include <vector>

#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "platform/render/list/Renderer.h"

class ParticleSystem : public Renderer {
 public:
  // --- Emitter (content) ---
  float duration = 1;    // seconds of a cycle
  bool loop = true;      // a system that does not loop stops emitting after one cycle
  float rate = 10;       // particles a second while emitting
  int burst = 0;         // particles at the start of each cycle
  float lifetime = 1;    // seconds
  float speed = 1;       // world units a second
  float spread = 360;    // degrees of the emission cone
  float sizeStart = 0.2f, sizeEnd = 0;  // world units
  Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
  int maxParticles = 200;
  bool playOnAwake = false;
  SpriteRef sprite;      // none: plain squares

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
  };

  void Play();
  void Stop();
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Simulate(float deltaTime);
  // Every active system, in the order they became active.
  static void SimulateAll(float deltaTime);

  void AppendTo(RenderList& list, const RenderContext& context) override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

 private:
  void StartEmitting();
  // Spreads `count` particles along from..to, as if emitted over the last `span` seconds.
  void Emit(int count, Vec3 from, Vec3 to, float span);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0;
  float owed_ = 0;  // particles the rate owes, below one
  Vec3 lastPosition_;
};
