/*
 * Runs a state machine that animates the object and its children. AdvanceAll steps the controllers
 * listed by OnEnable; a step takes at most one transition, moves the state's clock, writes the
 * tracks and then fires the events it passed. Triggers and bools wait for the next step to be
 * looked at, while Play switches state at once. Tracks and events can reach back into the same
 * controller, so entering a state or starting over raises entries_, and a step that sees it change
 * stops there.
 */
#include "platform/anim/AnimationController.h"

#include <cmath>

#include "platform/anim/LiveList.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

TIDY_REGISTER_COMPONENT(AnimationController, t) {
  t.Property<AnimationControllerRef>("controller", &AnimationController::controller,
                                     &AnimationController::setController);
  t.Field("unscaledTime", &AnimationController::unscaledTime);
  t.Operation("SetTrigger", &AnimationController::SetTrigger);
  t.Operation("ResetTrigger", &AnimationController::ResetTrigger);
  t.Operation("Play", &AnimationController::Play);
}

namespace {
LiveList<AnimationController> gActive;
const StaticsRegistrar kStatics([] { Statics::RegisterReset("AnimationController.active", [] { gActive.Clear(); }); });
const std::string kNoState;
}  // namespace

AnimationController::~AnimationController() { gActive.Remove(this); }

void AnimationController::setController(AnimationControllerRef asset) {
  asset_ = std::move(asset);
  // The set holds addresses of the old asset's tracks; a new track at a reused address would go
  // unreported.
  reportedTracks_.clear();
  StartOver();
}

void AnimationController::StartOver() {
  triggers_.clear();
  bools_.clear();
  if (!asset_) {
    state_ = -1;
    elapsed_ = 0;
    ++entries_;
    return;
  }
  bools_.insert(asset_->bools().begin(), asset_->bools().end());
  Enter(asset_->defaultState());
}

void AnimationController::Enter(int state) {
  state_ = state;
  elapsed_ = 0;
  // Lets the next step fire events placed at time 0, which lie on its start and not after it.
  fresh_ = true;
  ++entries_;
}

// --- Parameters ---

bool AnimationController::HasParameter(std::string_view name, bool trigger) const {
  if (!asset_) return true;  // nothing to check against: keep it, so callers can be observed
  if (trigger ? asset_->HasTrigger(std::string(name)) : asset_->bools().contains(name)) return true;
  Warn(std::string(trigger ? "trigger '" : "bool '") + std::string(name) + "' does not exist");
  return false;
}

void AnimationController::SetTrigger(const std::string& name) {
  if (HasParameter(name, true)) triggers_.insert(name);
}

void AnimationController::ResetTrigger(const std::string& name) {
  if (HasParameter(name, true)) triggers_.erase(name);
}

bool AnimationController::IsTriggerSet(std::string_view name) const { return triggers_.contains(name); }

void AnimationController::SetBool(const std::string& name, bool value) {
  if (HasParameter(name, false)) bools_[name] = value;
}

bool AnimationController::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// --- States ---

void AnimationController::Play(const std::string& state) {
  const int index = asset_ ? asset_->FindState(state) : -1;
  if (index < 0) {
    Warn("cannot play state '" + state + "': there is no such state");
    return;
  }
  // Ignores the transition conditions, leaves triggers set, and restarts the state if it is
  // already playing.
  Enter(index);
}

const std::string& AnimationController::currentStateName() const {
  return state_ < 0 ? kNoState : asset_->states()[state_].name;
}

float AnimationController::currentStateLength() const { return state_ < 0 ? 0 : asset_->states()[state_].length; }

// --- Frame loop ---

const AnimationController::Transition* AnimationController::FindTransition() const {
  const State& current = asset_->states()[state_];
  // Transitions from any state go before those of the current one; within a pass the first match
  // in the asset's order wins.
  for (bool fromAny : {true, false})
    for (const Transition& t : asset_->transitions()) {
      if (fromAny != (t.from == AnimationControllerAsset::kAnyState)) continue;
      if (!fromAny && t.from != state_) continue;
      // Without this, a transition that depends on a bool alone would re-enter its state at every
      // step and hold it at the start.
      if (fromAny && t.to == state_ && !t.restart) continue;
      if (!t.trigger.empty() && !triggers_.contains(t.trigger)) continue;
      if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
      // Time is not yet added for this step: a non-looping state of length 1 that reaches 1.05
      // shows its last pose then and leaves on the next step.
      if (t.exitTime && elapsed_ < current.length) continue;
      return &t;
    }
  return nullptr;
}

void AnimationController::Advance(float deltaTime) {
  if (state_ < 0) return;
  // Events may replace the controller; what this step reads stays alive.
  const AnimationControllerRef asset = asset_;
  if (const Transition* t = FindTransition()) {
    if (!t->trigger.empty()) triggers_.erase(t->trigger);
    Enter(t->to);
  }
  // Read after the transition, so that only entries caused by the tracks or events below end the
  // step.
  const unsigned entry = entries_;
  const State& state = asset->states()[state_];
  const double before = elapsed_;
  const bool includeStart = fresh_;
  elapsed_ += deltaTime;
  fresh_ = false;

  // With length 2 and 5 elapsed, a looping state is posed at 1, any other held at 2.
  const auto time = static_cast<float>(state.loop ? std::fmod(elapsed_, double(state.length))
                                                  : std::min(elapsed_, double(state.length)));
  for (const AnimationTrack& track : state.tracks) {
    WriteTrack(track, time);
    if (entries_ != entry) return;  // a track hid this object
  }
  FireEvents(state, before, elapsed_, includeStart, entry);
}

void AnimationController::WriteTrack(const AnimationTrack& track, float time) {
  SceneObject* target = object().FindChild(track.path());
  if (target && track.Apply(*target, time)) return;
  // Warns once per track until the controller is set again, not at every step.
  if (reportedTracks_.insert(&track).second)
    Warn(target ? "object '" + track.path() + "' has nothing its track animates"
                : "no object '" + track.path() + "' to animate");
}

void AnimationController::FireEvents(const State& state, double before, double after, bool includeStart,
                                     unsigned entry) {
  if (state.events.empty()) return;
  // The start is left out and the end included, so an event on the border between two steps fires
  // once.
  auto due = [&](double at) { return (at > before || (includeStart && at == before)) && at <= after; };
  // A looping state passes its events once per round.
  const double round = state.loop ? state.length : 0;
  // The elapsed time is not wrapped between rounds. With length 2, an event at 0.5 and a step from
  // 1.8 to 2.6, rounds 0 and 1 are tried: 0.5 is past, 2.5 is due.
  const int firstRound = state.loop ? static_cast<int>(std::floor(before / round)) : 0;
  const int lastRound = state.loop ? static_cast<int>(std::floor(after / round)) : 0;
  for (int r = firstRound; r <= lastRound; ++r)
    for (const auto& event : state.events) {
      if (!due(r * round + event.time)) continue;
      object().SendMessage(event.operation, event.argument, true);
      if (entries_ != entry) return;
    }
}

void AnimationController::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
  gActive.ForEach([=](AnimationController& c) { c.Advance(c.unscaledTime ? unscaledDeltaTime : deltaTime); });
}

void AnimationController::OnEnable() { gActive.Add(this); }

void AnimationController::OnDisable() {
  gActive.Remove(this);
  // When enabled again, the object begins in the default state with the asset's bools and no
  // triggers.
  StartOver();
}

void AnimationController::Warn(const std::string& text) const {
  Log::Warning("AnimationController on " + object().Path() + ": " + text);
}
