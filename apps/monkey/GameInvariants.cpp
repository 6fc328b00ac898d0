/*
 * Judges the state of the running game in two ways. Check looks at the moment after a gesture: the
 * task and time numbers, drags that outlived the finger, and the back-key stack. WatchFrame
 * gathers evidence over time and leaves its verdict in `stuck_`, which the next Check reports
 * before anything else. Both rest on InputBlocked, which raycasts sample points and asks
 * ScreenTargets whether anything under them takes touches. Forget must be called when the engine
 * is replaced, or the old game's blocked time would count against the new one.
 */
#include "apps/monkey/GameInvariants.h"

#include <functional>

#include "apps/monkey/ScreenTargets.h"
#include "game/interaction/CleaningTool.h"
#include "game/interaction/Item.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/menus/MapScene.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/input/PointerRaycaster.h"
#include "platform/services/DemoAdNetwork.h"

namespace {
constexpr int kProbeEveryFrames = 10;
constexpr int kGridColumns = 8;
constexpr int kGridRows = 5;

// A missing name and a value that is not a number both give nothing, which Check reports as one
// failure.
std::optional<long long> StaticNumber(const std::string& name) {
  const auto value = Statics::Read(name);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<long long>();
}

// Inactive objects too: a drag left on an object that was hidden is still held.
void VisitAll(const std::function<void(SceneObject&)>& visit) {
  // The stack holds plain pointers to objects still to be visited, so `visit` must not destroy any
  // object. Children are read after the visit of their parent.
  std::vector<SceneObject*> stack;
  for (const auto& root : Engine::Current().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    visit(*o);
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
}

bool SceneHasBaseEntry() {
  const std::string& scene = Engine::Current().sceneName();
  if (scene == "Home" || scene == "Room") return true;
  // The map counts as long as no MapScene instance has `_isBack` set; a missing instance counts
  // too.
  return scene == "Map" && !(MapScene::instance && MapScene::instance->_isBack);
}

// True only while a non-looping state still has time to run. A loop, or a finished state resting
// on its last frame, gives false, since waiting for either would bring no change.
bool AnimationEnding(const AnimationController& animation) {
  const auto& asset = animation.controller();
  if (!asset) return false;
  const int state = asset->FindState(animation.currentStateName());
  if (state < 0) return false;
  return !asset->states()[static_cast<std::size_t>(state)].loop &&
         animation.currentStateTime() < animation.currentStateLength();
}

// A press goes to the top-most hit only, and from there up to the nearest
// object that takes it.
bool BlockedAt(Vec2 point) {
  const auto hits = PointerRaycaster::RaycastAll(point);
  // A point that hits nothing counts as blocked, because a press there has no effect either.
  if (hits.empty()) return true;
  for (const SceneObject* o = hits.front().object; o; o = o->parent())
    if (ScreenTargets::TakesTouches(*o)) return false;
  return true;
}
}  // namespace

std::optional<std::string> GameInvariants::Check() {
  if (stuck_) return stuck_;
  const auto done = StaticNumber("GameData.CompletedTasks");
  const auto total = StaticNumber("GameData.TotalTasks");
  const auto timeLeft = StaticNumber("GameData.TimeLeft");
  if (!done || !total || !timeLeft) return "the task and time statics are not registered";
  if (*done < 0 || *done > *total)
    return "CompletedTasks " + std::to_string(*done) + " outside 0.." + std::to_string(*total);
  if (*timeLeft < 0) return "TimeLeft " + std::to_string(*timeLeft) + " below 0";

  std::optional<std::string> held;
  VisitAll([&](SceneObject& o) {
    for (const auto& component : o.components()) {
      // This leaves only the current object; the walk goes on, but the first finding is kept.
      if (held) return;
      const auto& kinds = ScreenTargets::KindsOf(*component);
      // The casts have no runtime check and depend on KindsOf having named the component's type
      // correctly.
      if (kinds.item && static_cast<const Item&>(*component).dragging())
        held = "object " + o.Path() + " still dragged after the finger was lifted";
      else if (kinds.tool && static_cast<const CleaningTool&>(*component).bDrag)
        held = "tool " + o.Path() + " still dragged after the finger was lifted";
    }
  });
  if (held) return held;

  // Leaving a screen (its touches blocked until the next one loads) may take
  // its entries with it; a screen still in play may not.
  if (EscapeButtonManager::instance && SceneHasBaseEntry() && EscapeButtonManager::EscapeButonFunctionStack.empty() &&
      !InputBlocked())
    return "back-key stack empty on " + Engine::Current().sceneName() + ", a screen still taking touches";
  return std::nullopt;
}

void GameInvariants::WatchFrame(Engine& engine) {
  ++frame_;
  if (stuck_) return;
  // This cheap test runs on every frame, so a routine that starts and ends between two probes
  // still restarts the clock.
  if (SchedulersBusy(engine)) {
    stuckSince_.reset();
    return;
  }
  // The rest walks the scene; a tenth of the frames is close enough for ten seconds.
  if (frame_ % kProbeEveryFrames != 0) return;
  if (SomethingUnderWay(engine) || !InputBlocked()) {
    stuckSince_.reset();
    return;
  }
  const double now = Time::timeAsDouble();
  // The first blocked probe only starts the clock. If that is at 100.0 s, the verdict falls at the
  // first probe at or after 110.0 s, provided no frame in between reset it.
  if (!stuckSince_) stuckSince_ = now;
  if (now - *stuckSince_ >= kStuckSeconds)
    stuck_ = "every touch blocked with nothing under way for " + std::to_string(static_cast<int>(now - *stuckSince_)) +
             " s on " + engine.sceneName();
}

void GameInvariants::Forget() {
  stuckSince_.reset();
  stuck_.reset();
}

bool GameInvariants::SchedulersBusy(Engine& engine) {
  return engine.routines().Count() > 0 || engine.sceneLoadPending() || MainThreadQueue::Pending() > 0 ||
         DemoAdNetwork::card();
}

bool GameInvariants::SomethingUnderWay(Engine& engine) {
  if (SchedulersBusy(engine)) return true;
  bool underWay = false;
  SceneObject::VisitActive([&](SceneObject& o) {
    for (const auto& component : o.components()) {
      if (!component->isActiveAndEnabled()) continue;
      const auto& kinds = ScreenTargets::KindsOf(*component);
      if (kinds.animation)
        underWay = AnimationEnding(static_cast<const AnimationController&>(*component));
      else if (kinds.behaviour && !kinds.countdown)
        underWay = engine.invokes().IsInvoking(static_cast<const Behaviour&>(*component), "");
      // `underWay` is overwritten by each component, so the walk has to leave here at once or a
      // later idle component would erase the finding.
      if (underWay) return true;
    }
    return false;
  });
  return underWay;
}

bool GameInvariants::InputBlocked() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Probes sit at cell centres: on a 1280x720 screen x runs 80, 240 up to 1200 and y runs 72, 216
  // up to 648. The first point that reaches a handler ends the search, so the full cost is paid
  // only when nothing has answered.
  for (int column = 0; column < kGridColumns; ++column)
    for (int row = 0; row < kGridRows; ++row)
      if (!BlockedAt({w * (column + 0.5f) / kGridColumns, h * (row + 0.5f) / kGridRows})) return false;
  // Small targets can lie between the grid points, so their own points are tried as well.
  for (const ScreenTarget& target : ScreenTargets::Collect())
    if (!BlockedAt(target.point)) return false;
  return true;
}
