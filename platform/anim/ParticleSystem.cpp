/*
 * Emits, moves, ages and draws simple particles. Play and Stop only set flags on the systems they
 * reach; particles appear when SimulateAll next runs Simulate on the systems held in gActive, and
 * AppendTo turns the live ones into quads. OnEnable and OnDisable add to and take from gActive, so
 * SimulateAll passes over a disabled system. A particle does not store its size and colour: they
 * are worked out from its age at each draw.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/LiveList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/render/list/RenderContext.h"
#include "platform/render/list/RenderList.h"

TIDY_REGISTER_COMPONENT(ParticleSystem, t) {
  t.Base<Renderer>();
  t.Field("duration", &ParticleSystem::duration);
  t.Field("loop", &ParticleSystem::loop);
  t.Field("rate", &ParticleSystem::rate);
  t.Field("burst", &ParticleSystem::burst);
  t.Field("lifetime", &ParticleSystem::lifetime);
  t.Field("speed", &ParticleSystem::speed);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("sizeStart", &ParticleSystem::sizeStart);
  t.Field("sizeEnd", &ParticleSystem::sizeEnd);
  t.Field("colorStart", &ParticleSystem::colorStart);
  t.Field("colorEnd", &ParticleSystem::colorEnd);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("sprite", &ParticleSystem::sprite);
  t.Operation("Play", &ParticleSystem::Play);
  t.Operation("Stop", &ParticleSystem::Stop);
}

namespace {
LiveList<ParticleSystem> gActive;
const StaticsRegistrar kStatics([] { Statics::RegisterReset("ParticleSystem.active", [] { gActive.Clear(); }); });

// A lifetime of 0 or less counts as fully lived, which avoids a division by zero and gives the end
// size and colour.
float LifeFraction(float age, float lifetime) { return lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1; }
}  // namespace

ParticleSystem::~ParticleSystem() { gActive.Remove(this); }

void ParticleSystem::Play() {
  for (ParticleSystem* s : object().GetComponentsInChildren<ParticleSystem>(true)) s->StartEmitting();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* s : object().GetComponentsInChildren<ParticleSystem>(true)) {
    s->emitting_ = false;
    s->burstDue_ = false;
  }
}

void ParticleSystem::StartEmitting() {
  // A system that is already emitting keeps its cycle, so a second Play neither restarts it nor
  // adds a burst.
  if (emitting_) return;
  emitting_ = true;
  burstDue_ = true;
  cycleTime_ = 0;
  owed_ = 0;
  lastPosition_ = object().position();
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return sizeStart + (sizeEnd - sizeStart) * LifeFraction(p.age, lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float f = LifeFraction(p.age, lifetime);
  auto mix = [f](float a, float b) { return a + (b - a) * f; };
  return {mix(colorStart.r, colorEnd.r), mix(colorStart.g, colorEnd.g), mix(colorStart.b, colorEnd.b),
          mix(colorStart.a, colorEnd.a)};
}

void ParticleSystem::Simulate(float deltaTime) {
  // Old particles move and die before new ones are emitted. Emit gives a new particle its age and
  // the distance it has flown, so moving it here too would count the frame twice.
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.position += p.velocity * deltaTime;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

  const Vec3 here = object().position();
  if (emitting_) {
    int bursts = burstDue_ ? 1 : 0;
    burstDue_ = false;
    float emittingTime = deltaTime;
    cycleTime_ += deltaTime;
    if (!loop && cycleTime_ >= duration) {
      // Only the part of the frame before the cycle's end earns particles: with duration 1, a
      // frame of 0.1 that takes cycleTime_ from 0.95 to 1.05 leaves 0.05.
      emittingTime = std::max(0.0f, deltaTime - (cycleTime_ - duration));
      emitting_ = false;
    } else if (loop && duration > 0 && cycleTime_ >= duration) {
      // A long frame can pass several cycle starts, each with its burst: duration 0.5 and
      // cycleTime_ 1.2 give 2 cycles and leave 0.2.
      const float cycles = std::floor(cycleTime_ / duration);
      bursts += static_cast<int>(cycles);
      cycleTime_ -= cycles * duration;
    }
    Emit(bursts * burst, here, here, 0);
    // Fractions carry over between frames: at rate 10, frames of 0.04 s earn 0.4 each, so the
    // third brings owed_ to 1.2, emits one particle and keeps 0.2.
    owed_ += std::max(0.0f, rate) * emittingTime;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due, lastPosition_, here, deltaTime);
  }
  lastPosition_ = here;
}

void ParticleSystem::Emit(int count, Vec3 from, Vec3 to, float span) {
  // Angle 0 points along x, so 90 is added to get the object's up. Unrotated, a spread of 60 gives
  // directions from 60 to 120 degrees.
  const float up = object().rotation() + 90;
  // At the cap the rest of `count` is dropped for good, as Simulate has already taken it off
  // owed_.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // With count 4 and span 0.1, f is 0.25, 0.5, 0.75 and 1, and the ages are 0.075, 0.05, 0.025
    // and 0: the first is the oldest and starts nearest `from`.
    const float f = static_cast<float>(i + 1) / static_cast<float>(count);
    const float degrees = up + Random::Range(-spread / 2, spread / 2);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    Particle p;
    p.velocity = Vec3(std::cos(radians), std::sin(radians), 0) * speed;
    p.age = (1 - f) * span;
    p.position = Vec3::Lerp(from, to, f) + p.velocity * p.age;
    particles_.push_back(p);
  }
}

void ParticleSystem::SimulateAll(float deltaTime) {
  gActive.ForEach([deltaTime](ParticleSystem& s) { s.Simulate(deltaTime); });
}

void ParticleSystem::AppendTo(RenderList& list, const RenderContext& context) {
  const float u0 = sprite ? sprite->u0 : 0, v0 = sprite ? sprite->v0 : 0;
  const float u1 = sprite ? sprite->u1 : 1, v1 = sprite ? sprite->v1 : 1;
  for (const Particle& p : particles_) {
    const Color color = ColorOf(p);
    const float half = SizeOf(p) / 2;
    if (color.a <= 0 || half <= 0) continue;
    const Vec3 c = p.position;
    RenderQuad q;
    q.corners = {RenderVertex{context.WorldToScreen({c.x - half, c.y - half, c.z}), {u0, v0}},
                 RenderVertex{context.WorldToScreen({c.x + half, c.y - half, c.z}), {u1, v0}},
                 RenderVertex{context.WorldToScreen({c.x + half, c.y + half, c.z}), {u1, v1}},
                 RenderVertex{context.WorldToScreen({c.x - half, c.y + half, c.z}), {u0, v1}}};
    q.premultipliedColor = Premultiplied(color);
    q.page = sprite ? sprite->page : -1;
    q.source = &object();
    list.AddQuad(q);
  }
}

void ParticleSystem::OnEnable() {
  gActive.Add(this);
  // The object may have moved while disabled; from a stale position the first frame would spread
  // its particles across the gap.
  lastPosition_ = object().position();
  if (playOnAwake) StartEmitting();
}

void ParticleSystem::OnDisable() {
  gActive.Remove(this);
  // If emitting_ stayed set, StartEmitting would return early at the next enable and no new cycle
  // or burst would begin.
  emitting_ = false;
  burstDue_ = false;
  particles_.clear();
}
