#pragma once
// An animation controller as content ("Animations/Popup.json"): named states
// with a length and keyframed tracks, events that call an operation by name
// on the controller's object, and the transitions between states.
//
//   {
//     "default": "Closed",
//     "bools": { "bTimerBlink": false },          parameters not named by a transition
//     "triggers": ["Highlighted"],
//     "states": {
//       "Closed": { "length": 0 },
//       "Open": { "length": 0.35, "loop": false,
//                 "tracks": [ { "path": "", "property": "scale", "keys": [[0, 0], [0.35, 1]] } ],
//                 "events": [ { "time": 0.35, "operation": "MenuOpened", "argument": null } ] }
//     },
//     "transitions": [
//       { "from": "Any", "to": "Open", "trigger": "tOpen" },
//       { "from": "Open", "to": "Blink", "bool": "bTimerBlink", "value": true },
//       { "from": "Open", "to": "Idle", "exitTime": true }
//     ]
//   }
//
// A state's length defaults to its last key or event; a looping state needs a
// length above 0. A transition holds when all it names hold: its trigger is
// set, its bool has the value, and (with exitTime) the state has played its
// length once. "Any" transitions come first and never re-enter the state that
// is playing unless they say "restart": true.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationTrack.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Variant.h"

class AnimationControllerAsset {
 public:
  struct Event {
    float time;
    std::string operation;
    Variant argument;
  };
  struct State {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<Event> events;  // by time
  };
  static constexpr int kAnyState = -1;
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::string trigger;   // empty: none
    std::string boolName;  // empty: none
    bool boolValue = true;
    bool exitTime = false;
    bool restart = false;
  };

  // Null when the document is malformed; then `problems` lists every fault.
  // `name` is its resource path, for dumps.
  static std::shared_ptr<const AnimationControllerAsset> Parse(const nlohmann::json& document,
                                                               std::vector<std::string>& problems,
                                                               std::string name = "");

  const std::string& name() const { return name_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // -1 when there is no such state.
  int FindState(std::string_view name) const;
  bool HasTrigger(const std::string& name) const { return triggers_.contains(name); }
  // The bools and their values at the start.
  const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

 private:
  std::string name_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
  std::set<std::string, std::less<>> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
};

using AnimationControllerRef = std::shared_ptr<const AnimationControllerAsset>;

// Controller fields are resource paths in content ("Animations/Popup"), or null.
template <>
struct FieldTraits<AnimationControllerRef> {
  static FieldError Bind(AnimationControllerRef& f, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json ToJson(const AnimationControllerRef& f) { return f ? nlohmann::json(f->name()) : nullptr; }
};
