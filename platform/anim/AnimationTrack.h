#pragma once
// One animated property of one object below a controller: keys of time and
// value, sampled linearly between keys (or held until the next key), and held
// at the first and last key outside them.
//
//   { "path": "Body/Icon", "property": "scale", "keys": [[0, 0], [0.2, 1.1], [0.35, 1]] }
//
// Values by property: "position" [x, y] or [x, y, z] (local; z kept when
// omitted), "scale" a number (x and y) or [x, y] or [x, y, z], "rotation"
// degrees, "color" [r, g, b] (alpha kept) or [r, g, b, a] of the target's
// interface graphic or sprite renderer, "alpha" of its interface group, or
// else of its graphic or sprite renderer, "fill" the fill amount of its image,
// "active" true or false (always held).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class SceneObject;

enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Fill, Active };

class AnimationTrack {
 public:
  // Returns nothing and sets `problem` when the track is malformed.
  static std::optional<AnimationTrack> Parse(const nlohmann::json& j, std::string& problem);

  // Below the controller's object, "" for the object itself.
  const std::string& path() const { return path_; }
  AnimatedProperty property() const { return property_; }
  float lastKeyTime() const { return keys_.back().time; }

  // Writes the value at time t; false when the target lacks what the property
  // animates.
  bool Apply(SceneObject& target, float t) const;

 private:
  using Value = std::array<float, 4>;
  struct Key {
    float time;
    Value value;
  };

  Value Sample(float t) const;

  std::string path_;
  AnimatedProperty property_ = AnimatedProperty::Position;
  int components_ = 1;  // how many of the value's numbers the keys give
  bool held_ = false;   // no interpolation between keys
  std::vector<Key> keys_;
};
