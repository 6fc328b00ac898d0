/*
 * Reads one keyframed property from JSON and writes its value at a given time to an object. Parse
 * checks the keys against the property's row in kProperties and secures what Sample relies on: at
 * least one key, times that never go back, and the same number of components in each key. Apply
 * samples the track, then writes to the transform, the active flag or a component that carries the
 * property. It returns false when there is no such component, which the controller turns into a
 * warning.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>
#include <iterator>

#include "platform/core/SceneObject.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace {
struct PropertySpec {
  const char* name;
  AnimatedProperty property;
  int minComponents;
  int maxComponents;
  // Keys are true or false, stored as 1 and 0.
  bool boolean;
};

// A new property needs a row here to be parsed and a case in Apply to have an effect.
constexpr PropertySpec kProperties[] = {
    {"position", AnimatedProperty::Position, 2, 3, false},
    {"scale", AnimatedProperty::Scale, 1, 3, false},
    {"rotation", AnimatedProperty::Rotation, 1, 1, false},
    {"color", AnimatedProperty::Color, 3, 4, false},
    {"alpha", AnimatedProperty::Alpha, 1, 1, false},
    {"fill", AnimatedProperty::Fill, 1, 1, false},
    {"active", AnimatedProperty::Active, 1, 1, true},
};

const PropertySpec* FindProperty(const std::string& name) {
  for (const auto& spec : kProperties)
    if (name == spec.name) return &spec;
  return nullptr;
}

std::string PropertyNames() {
  std::string names;
  for (const auto& spec : kProperties) names += std::string(names.empty() ? "" : ", ") + spec.name;
  return names;
}

// A key's value: a number (or bool) is one component, an array several.
bool ReadValue(const nlohmann::json& j, const PropertySpec& spec, std::array<float, 4>& out, int& count) {
  if (spec.boolean) {
    if (!j.is_boolean()) return false;
    out[0] = j.get<bool>() ? 1.0f : 0.0f;
    count = 1;
    return true;
  }
  // A single number is judged by the range test at the end: 2 is a valid scale, but not a
  // position, which needs at least two components.
  if (j.is_number()) {
    out[0] = j.get<float>();
    count = 1;
  } else if (j.is_array() && !j.empty() && j.size() <= out.size()) {
    // The size test above keeps i within the four slots of out.
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    count = static_cast<int>(j.size());
  } else {
    return false;
  }
  return count >= spec.minComponents && count <= spec.maxComponents;
}

std::string ExpectedValue(const PropertySpec& spec) {
  if (spec.boolean) return "true or false";
  if (spec.maxComponents == 1) return "a number";
  // Scale gives "a number or an array of 2 to 3 numbers", position only the array part.
  std::string text = spec.minComponents == 1 ? "a number or " : "";
  return text + "an array of " + std::to_string(std::max(spec.minComponents, 2)) + " to " +
         std::to_string(spec.maxComponents) + " numbers";
}
// Keys with three numbers keep the target's own alpha, so a color track can run beside an alpha
// track.
Color Tinted(Color was, const std::array<float, 4>& v, int components) {
  return {v[0], v[1], v[2], components == 4 ? v[3] : was.a};
}
}  // namespace

// Stops at the first fault and returns nothing, with the reason in problem. The caller puts the
// state's name in front of it.
std::optional<AnimationTrack> AnimationTrack::Parse(const nlohmann::json& j, std::string& problem) {
  if (!j.is_object()) return problem = "a track must be an object", std::nullopt;
  AnimationTrack track;
  if (j.contains("path")) {
    if (!j["path"].is_string()) return problem = "\"path\" must be a text", std::nullopt;
    track.path_ = j["path"].get<std::string>();
  }
  // A missing property, one that is not text and an unknown name all end as null and share one
  // message.
  const PropertySpec* spec = j.contains("property") && j["property"].is_string()
                                 ? FindProperty(j["property"].get<std::string>())
                                 : nullptr;
  if (!spec) return problem = "\"property\" must be one of " + PropertyNames(), std::nullopt;
  track.property_ = spec->property;
  // There is nothing between true and false, so such a track holds its value even when the
  // document says "linear".
  track.held_ = spec->boolean;
  if (j.contains("interpolation")) {
    const auto& mode = j["interpolation"];
    if (mode == "step")
      track.held_ = true;
    else if (mode != "linear")
      return problem = "\"interpolation\" must be \"linear\" or \"step\"", std::nullopt;
  }

  // The choice makes a temporary, a copy of the keys or a null, and the reference keeps it alive.
  // Null then fails the array test below.
  const auto& keys = j.contains("keys") ? j["keys"] : nlohmann::json();
  if (!keys.is_array() || keys.empty())
    return problem = std::string(spec->name) + " track needs \"keys\": [[time, value], ...]", std::nullopt;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    const std::string where = std::string(spec->name) + " key " + std::to_string(i);
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
      return problem = where + " must be [time, value]", std::nullopt;
    Key key{k[0].get<float>(), {0, 0, 0, 0}};
    int count = 0;
    if (!ReadValue(k[1], *spec, key.value, count))
      return problem = where + ": expected " + ExpectedValue(*spec), std::nullopt;
    // The first key fixes the count. With mixed counts, Sample would blend towards the zeros in
    // the slots a shorter key leaves unused.
    if (i == 0)
      track.components_ = count;
    else if (count != track.components_)
      return problem = where + " has " + std::to_string(count) + " numbers where the first key has " +
                       std::to_string(track.components_),
             std::nullopt;
    // Equal times are allowed and make a jump: with two keys at 0.5 inside a track, the value runs
    // up to the first and continues from the second.
    if (key.time < 0 || (i > 0 && key.time < track.keys_.back().time))
      return problem = where + ": times must start at 0 or later and never go back", std::nullopt;
    track.keys_.push_back(key);
  }
  return track;
}

AnimationTrack::Value AnimationTrack::Sample(float t) const {
  // Outside the keys the end values hold. With both ends handled here, the search below always
  // finds a key on either side.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Key& k) { return time < k.time; });
  auto previous = std::prev(next);
  if (held_) return previous->value;
  // The search leaves previous at or before t and next after it, so the divisor is above 0. With
  // keys [0, 0] and [0.35, 1], time 0.07 gives f = 0.2 and the value 0.2.
  const float f = (t - previous->time) / (next->time - previous->time);
  Value v{};
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = previous->value[i] + (next->value[i] - previous->value[i]) * f;
  return v;
}

bool AnimationTrack::Apply(SceneObject& target, float t) const {
  const Value v = Sample(t);
  switch (property_) {
    case AnimatedProperty::Position: {
      Vec3 p = target.localPosition();
      p.x = v[0];
      p.y = v[1];
      // Keys with two numbers leave the target's depth as it is.
      if (components_ == 3) p.z = v[2];
      target.setLocalPosition(p);
      return true;
    }
    case AnimatedProperty::Scale: {
      Vec3 s = target.localScale();
      s.x = v[0];
      // One number scales x and y alike and leaves z alone.
      s.y = components_ == 1 ? v[0] : v[1];
      if (components_ == 3) s.z = v[2];
      target.setLocalScale(s);
      return true;
    }
    case AnimatedProperty::Rotation:
      target.setLocalRotation(v[0]);
      return true;
    case AnimatedProperty::Color: {
      auto* graphic = target.GetComponent<Graphic>();
      auto* sprite = target.GetComponent<SpriteRenderer>();
      // An object with both a Graphic and a SpriteRenderer has both coloured, unlike alpha, which
      // goes to one component.
      if (graphic) graphic->setColor(Tinted(graphic->color(), v, components_));
      if (sprite) sprite->setColor(Tinted(sprite->color(), v, components_));
      return graphic || sprite;
    }
    case AnimatedProperty::Alpha:
      // The first match takes the value. On an object with a CanvasGroup and a Graphic, the group
      // fades and the Graphic keeps its own alpha.
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->setAlpha(v[0]);
      } else if (auto* graphic = target.GetComponent<Graphic>()) {
        graphic->setAlpha(v[0]);
      } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->setColor(sprite->color().WithAlpha(v[0]));
      } else {
        return false;
      }
      return true;
    case AnimatedProperty::Fill:
      if (auto* image = target.GetComponent<Image>()) {
        image->setFillAmount(v[0]);
        return true;
      }
      return false;
    case AnimatedProperty::Active:
      // Called only on a change, though a track is applied every frame. Switching off the
      // controller's own object this way ends the step in Advance.
      if (target.activeSelf() != (v[0] > 0.5f)) target.SetActive(v[0] > 0.5f);
      return true;
  }
  return false;
}
