#pragma once
// The game's state as one JSON object, for the simulator's `dump`, the
// browser tests' query hook and bug reports: scene, game time, frame, every
// registered static, the log lines since the previous dump, and optionally
// one object by path.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

class SceneObject;

class StateDump {
 public:
  // Each call reports the log lines written since the previous call.
  nlohmann::json Take(const std::string& objectPath = "");

  // The object at a slash path, inactive objects included.
  static SceneObject* FindByPath(const std::string& path);
  static nlohmann::json DescribeObject(const SceneObject& object);

 private:
  std::uint64_t lastLogSequence_ = 0;
};
