#pragma once
// An object's animation state machine, run from a controller document (see
// AnimationControllerAsset): one layer of states, driven by triggers, bools
// and Play. Frame step 5 (AnimationSystem) advances it on game time:
//
//   1. the first transition whose conditions hold is taken, consuming its
//      trigger; the new state starts at time 0;
//   2. the current state advances by the frame's game time and writes its
//      pose (all its tracks);
//   3. events whose time was reached fire, in time order, as messages to this
//      object. An event that plays another state, or hides this object, ends
//      the step; the new state advances from the next frame.
//
// So a trigger set in Update, a routine or an input handler is taken in the
// same frame; one set in LateUpdate or by an event, in the next. Play switches
// at once: currentStateName and currentStateLength answer for the new state
// straight away. States switch without blending. A trigger stays set until a
// transition takes it or it is reset.
//
// Disabling the controller or hiding its object puts it back in its default
// state with its parameters as they start; calls made while it is hidden are
// kept for when it shows again. Setting a parameter the controller does not
// have is refused with a warning line.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/AnimationControllerAsset.h"
#include "platform/core/Component.h"

class AnimationController : public Component {
 public:
  ~AnimationController() override;

  // --- Content ---
  const AnimationControllerRef& controller() const { return asset_; }
  // Starts over in the new controller's default state.
  void setController(AnimationControllerRef asset);

  // --- Parameters ---
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(std::string_view name) const;

  // --- States ---
  void Play(const std::string& state);
  // Empty names and zero lengths without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  // Layer 0 is the only layer.
  float currentStateLength() const;
  // Seconds since the current state started, loops included.
  float currentStateTime() const { return static_cast<float>(elapsed_); }

  // Advances on real time, not game time: what plays over a held game (an
  // advert's buttons) keeps moving.
  bool unscaledTime = false;

  // --- Frame loop ---
  void Advance(float deltaTime);
  // Every active controller, in the order they became active.
  static void AdvanceAll(float deltaTime, float unscaledDeltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  using Transition = AnimationControllerAsset::Transition;
  using State = AnimationControllerAsset::State;

  void Enter(int state);
  void StartOver();
  const Transition* FindTransition() const;
  bool HasParameter(std::string_view name, bool trigger) const;
  void WriteTrack(const AnimationTrack& track, float time);
  void FireEvents(const State& state, double before, double after, bool includeStart, unsigned entry);
  void Warn(const std::string& text) const;

  AnimationControllerRef asset_;
  int state_ = -1;
  double elapsed_ = 0;  // double, so long-looping states keep their precision
  bool fresh_ = false;    // not yet advanced since it was entered: events at time 0 are due
  unsigned entries_ = 0;  // grows with every state entry
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::set<const AnimationTrack*> reportedTracks_;  // tracks whose missing target was logged
};
