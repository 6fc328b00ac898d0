#pragma once
// One parameter of an analytics event: a name with a text or a whole-number value.
#include <cstdint>
#include <string>
#include <variant>

struct BeaconParameter {
  BeaconParameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
  BeaconParameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
  BeaconParameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}

  std::string name;
  std::variant<std::string, std::int64_t> value;
};
