/*
 * Turns a controller document into a read-only asset and gathers faults as it goes instead of
 * stopping at the first. Parse reads the states before the default and the transitions, because
 * those name states and are stored as indices. A problem added anywhere makes Parse return null,
 * so half-read states and failure markers do not reach a controller. The field binding loads a
 * document by path and joins its faults into one error.
 */
#include "platform/anim/AnimationControllerAsset.h"

#include <algorithm>

#include "platform/content/ResourceStore.h"
#include "platform/core/Binding.h"

namespace {
using json = nlohmann::json;

// A wrong type gives the fallback so that parsing can go on; the added problem still rejects the
// document.
bool OptionalBool(const json& j, const char* key, bool fallback, const std::string& where,
                  std::vector<std::string>& problems) {
  if (!j.contains(key)) return fallback;
  if (j[key].is_boolean()) return j[key].get<bool>();
  problems.push_back(where + "\"" + key + "\" must be true or false");
  return fallback;
}

// The array under `key`; an empty one (and a problem) when it is something else.
const json& OptionalArray(const json& j, const char* key, const std::string& where,
                          std::vector<std::string>& problems) {
  // Static because a reference to it is returned and the callers loop over it afterwards.
  static const json kEmpty = json::array();
  if (!j.contains(key)) return kEmpty;
  if (j[key].is_array()) return j[key];
  problems.push_back(where + "\"" + key + "\" must be an array");
  return kEmpty;
}

void ParseState(const std::string& name, const json& j, AnimationControllerAsset::State& state,
                std::vector<std::string>& problems) {
  const std::string where = "state '" + name + "': ";
  state.name = name;
  if (!j.is_object()) {
    problems.push_back(where + "must be an object");
    return;
  }
  // The latest key or event so far, used when no length is given: keys up to 0.35 and an event at
  // 0.5 make the state 0.5 long.
  float lastTime = 0;
  for (const auto& t : OptionalArray(j, "tracks", where, problems)) {
    std::string problem;
    if (auto track = AnimationTrack::Parse(t, problem)) {
      lastTime = std::max(lastTime, track->lastKeyTime());
      state.tracks.push_back(std::move(*track));
    } else {
      problems.push_back(where + problem);
    }
  }
  for (const auto& e : OptionalArray(j, "events", where, problems)) {
    // The order matters: contains comes before the lookup, since [] on a const object needs an
    // existing key, and the type test comes before get, which throws on a wrong type.
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0 ||
        !e.contains("operation") || !e["operation"].is_string()) {
      problems.push_back(where + "an event needs a \"time\" of 0 or later and an \"operation\" name");
      continue;
    }
    AnimationControllerAsset::Event event{e["time"].get<float>(), e["operation"].get<std::string>(), {}};
    if (e.contains("argument"))
      if (auto problem = VariantFromJson(e["argument"], event.argument)) {
        problems.push_back(where + "event '" + event.operation + "' argument: " + *problem);
        continue;
      }
    lastTime = std::max(lastTime, event.time);
    state.events.push_back(std::move(event));
  }
  // FireEvents walks this order within a round, so it must follow time. The stable sort keeps
  // events of equal time in the document's order.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  state.loop = OptionalBool(j, "loop", false, where, problems);
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0) {
      problems.push_back(where + "\"length\" must be a number of seconds, 0 or more");
      return;
    }
    state.length = j["length"].get<float>();
    // Only events are checked. Track keys may lie past the length: the sampling time stays within
    // it, so such a key just shapes the motion towards it.
    for (const auto& e : state.events)
      if (e.time > state.length)
        problems.push_back(where + "event '" + e.operation + "' at " + std::to_string(e.time) +
                           " comes after the state's end");
  } else {
    state.length = lastTime;
  }
  // The controller divides by a looping state's length and takes a remainder with it, so 0 must
  // not get through. This also catches a loop with no length, keys or events.
  if (state.loop && state.length <= 0) problems.push_back(where + "a looping state needs a length above 0");
}

// Finds the index of the state named under the key. Failure is -2 because -1 already means
// kAnyState. The caller stores it and reads on, since the problem added here makes Parse return
// null.
int StateIndex(const json& j, const char* key, const AnimationControllerAsset& asset, bool anyAllowed,
               const std::string& where, std::vector<std::string>& problems) {
  if (!j.contains(key) || !j[key].is_string()) {
    problems.push_back(where + "needs \"" + key + "\": a state name");
    return -2;
  }
  const std::string name = j[key].get<std::string>();
  // "Any" is special only where it is allowed, and there it wins over a state of that name. Under
  // "to" it is looked up like other names.
  if (anyAllowed && name == "Any") return AnimationControllerAsset::kAnyState;
  const int index = asset.FindState(name);
  if (index < 0) problems.push_back(where + "\"" + key + "\" names no state: '" + name + "'");
  return index < 0 ? -2 : index;
}
}  // namespace

std::shared_ptr<const AnimationControllerAsset> AnimationControllerAsset::Parse(const json& document,
                                                                              std::vector<std::string>& problems,
                                                                              std::string name) {
  // The caller's list may already hold entries, so failure is judged by whether it grew, not by
  // whether it is empty.
  const std::size_t problemsBefore = problems.size();
  auto asset = std::make_shared<AnimationControllerAsset>();
  asset->name_ = std::move(name);
  if (!document.is_object() || !document.contains("states") || !document["states"].is_object() ||
      document["states"].empty()) {
    problems.push_back("a controller needs \"states\": { name: state, ... }");
    return nullptr;
  }
  // nlohmann::json keeps object keys sorted, so indices follow the names and not the document:
  // Closed is 0 and Open is 1 even if Open is written first.
  for (const auto& [name, j] : document["states"].items()) {
    State state;
    ParseState(name, j, state, problems);
    asset->states_.push_back(std::move(state));
  }

  // A single state needs no "default", because defaultState_ starts at 0, the index of that state.
  if (document.contains("default")) {
    const auto& d = document["default"];
    asset->defaultState_ = d.is_string() ? asset->FindState(d.get<std::string>()) : -1;
    if (asset->defaultState_ < 0) problems.push_back("\"default\" names no state");
  } else if (asset->states_.size() > 1) {
    problems.push_back("a controller with several states needs \"default\": a state name");
  }

  if (document.contains("bools") && !document["bools"].is_object())
    problems.push_back("\"bools\" must be { name: true or false }");
  else if (document.contains("bools"))
    for (const auto& [name, value] : document["bools"].items()) {
      if (!value.is_boolean())
        problems.push_back("bool '" + name + "' must start as true or false");
      else
        asset->bools_[name] = value.get<bool>();
    }
  for (const auto& name : OptionalArray(document, "triggers", "", problems))
    if (name.is_string())
      asset->triggers_.insert(name.get<std::string>());
    else
      problems.push_back("\"triggers\" must be an array of names");

  const json& transitions = OptionalArray(document, "transitions", "", problems);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const json& j = transitions[i];
    const std::string where = "transition " + std::to_string(i) + ": ";
    if (!j.is_object()) {
      problems.push_back(where + "must be an object");
      continue;
    }
    Transition t;
    t.from = StateIndex(j, "from", *asset, true, where, problems);
    t.to = StateIndex(j, "to", *asset, false, where, problems);
    if (j.contains("trigger")) {
      if (j["trigger"].is_string() && !j["trigger"].get<std::string>().empty())
        t.trigger = j["trigger"].get<std::string>();
      else
        problems.push_back(where + "\"trigger\" must be a name");
    }
    if (j.contains("bool")) {
      if (j["bool"].is_string() && !j["bool"].get<std::string>().empty())
        t.boolName = j["bool"].get<std::string>();
      else
        problems.push_back(where + "\"bool\" must be a name");
      // Read only next to a "bool", so a "value" on its own has no effect.
      t.boolValue = OptionalBool(j, "value", true, where, problems);
    }
    t.exitTime = OptionalBool(j, "exitTime", false, where, problems);
    t.restart = OptionalBool(j, "restart", false, where, problems);
    // A transition with no condition would hold on every Advance, and its "from" state would be
    // left at once.
    if (t.trigger.empty() && t.boolName.empty() && !t.exitTime)
      problems.push_back(where + "needs a \"trigger\", a \"bool\" or \"exitTime\": true");
    // FindTransition compares the time with the playing state's length, which for Any could be the
    // length of any state.
    if (t.exitTime && t.from == kAnyState) problems.push_back(where + "\"exitTime\" needs a \"from\" state");
    // Names used by a transition need no separate declaration; without these two lines the
    // controller would refuse to set them. try_emplace keeps a start value already read from
    // "bools".
    if (!t.trigger.empty()) asset->triggers_.insert(t.trigger);
    if (!t.boolName.empty()) asset->bools_.try_emplace(t.boolName, false);
    asset->transitions_.push_back(std::move(t));
  }

  if (problems.size() != problemsBefore) return nullptr;
  return asset;
}

int AnimationControllerAsset::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// An empty FieldError means success. The field changes only on success or for null; after an error
// it keeps its old controller.
FieldError FieldTraits<AnimationControllerRef>::Bind(AnimationControllerRef& f, const json& j, FieldContext& ctx) {
  if (j.is_null()) return f = nullptr, FieldError{};
  if (!j.is_string()) return "expected an animation controller path";
  const std::string path = j.get<std::string>();
  if (!ResourceStore::IsSafePath(path)) return "unsafe resource path '" + path + "'";
  // Read without logging: the fault is reported once, as this field's.
  std::vector<ContentProblem> readProblems;
  std::vector<std::string> problems;
  auto asset = ctx.Resources().MadeFromDocument<AnimationControllerAsset>(
      path + ".json", readProblems,
      [&](const json& document) { return AnimationControllerAsset::Parse(document, problems, path); });
  // Reading and parsing report into separate lists. A read problem is returned first and alone,
  // while the faults from Parse are joined with semicolons.
  if (!asset && !readProblems.empty()) return readProblems.front().Line();
  if (!asset) {
    std::string text = path + ".json: ";
    for (std::size_t i = 0; i < problems.size(); ++i) text += (i ? "; " : "") + problems[i];
    return text;
  }
  f = std::move(asset);
  return {};
}
