/*
 * Plays particle trails between two points on three reusable systems. Start moves the systems and
 * their children onto one sorting layer and stops them; ShootPS then starts the routine of the
 * first free system. Each routine is a thin wrapper that gives Fly its own system and busy flag.
 * Fly moves the system frame by frame, clears the flag and, after a short pause, works out the
 * room-wide RoomScene::bTaskAnim.
 */
#include "game/interaction/ParticlesController.h"

#include <algorithm>

#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

TIDY_REGISTER_COMPONENT(ParticlesController, t) {
  t.Field("PS1", &ParticlesController::PS1);
  t.Field("PS2", &ParticlesController::PS2);
  t.Field("PS3", &ParticlesController::PS3);
}

namespace {
constexpr const char* kTrailSortingLayer = "TOOL";

void DrawOnTrailLayer(const Ref<ParticleSystem>& system, int childIndex) {
  // The index comes from the first system's child count, so a system with fewer children is
  // skipped here.
  if (!system || childIndex >= system->object().childCount()) return;
  if (auto* renderer = system->object().child(childIndex)->GetComponent<Renderer>())
    renderer->setSortingLayerName(kTrailSortingLayer);
}
}  // namespace

void ParticlesController::Start() {
  // The three systems are built alike, so the first one's children name them all.
  for (const auto* system : {&PS1, &PS2, &PS3})
    if (*system) (*system)->setSortingLayerName(kTrailSortingLayer);
  const int children = PS1 ? PS1->object().childCount() : 0;
  for (int i = 0; i < children; ++i)
    for (const auto* system : {&PS1, &PS2, &PS3}) DrawOnTrailLayer(*system, i);
  for (const auto* system : {&PS1, &PS2, &PS3})
    if (*system) (*system)->Stop();
}

void ParticlesController::ShootPS(Vec3 startPos, Vec3 endPos) {
  const Vec3 start{startPos.x, startPos.y, kTrailDepth};
  const Vec3 end{endPos.x, endPos.y, kTrailDepth};
  if (!bPS1Active)
    StartRoutine("MovePS1", MovePS1(start, end));
  else if (!bPS2Active)
    StartRoutine("MovePS2", MovePS2(start, end));
  else if (!bPS3Active)
    StartRoutine("MovePS3", MovePS3(start, end));
}

TimedRoutine ParticlesController::MovePS1(Vec3 start, Vec3 end) { return Fly(PS1, bPS1Active, start, end, true); }
TimedRoutine ParticlesController::MovePS2(Vec3 start, Vec3 end) { return Fly(PS2, bPS2Active, start, end, false); }
TimedRoutine ParticlesController::MovePS3(Vec3 start, Vec3 end) { return Fly(PS3, bPS3Active, start, end, false); }

TimedRoutine ParticlesController::Fly(Ref<ParticleSystem> system, bool& busy, Vec3 start, Vec3 end,
                                      bool placeBeforePlaying) {
  if (!system) co_return;
  busy = true;
  if (placeBeforePlaying) system->object().setPosition(start);
  co_await WaitForEndOfFrame();

  if (!system) co_return;
  system->Play();
  // Twice the frame time a frame: about half a second from the object to the counter.
  float f = 0;
  // The position is set before f grows, so the first pass sits exactly on the start. With frames
  // of 0.2 s the passes use 0, 0.4 and 0.8, then 1.2 ends the loop; the move to the end below
  // covers the rest.
  do {
    system->object().setPosition(Vec3::Lerp(start, end, std::min(f, 1.0f)));
    f += 2 * Time::deltaTime();
    co_await WaitForEndOfFrame();
  } while (system && f < 1);
  if (system) {
    system->object().setPosition(end);
    system->Stop();
  }
  // Cleared before the pause, so this flight does not count itself below, while a trail started
  // during the pause still keeps the room busy.
  busy = false;

  co_await WaitForSeconds(CleaningTool::bCleaning ? 0.7f : 0.3f);
  RoomScene::bTaskAnim = bPS1Active || bPS2Active || bPS3Active || CleaningTool::bCleaning || Item::bCleaning;
}
