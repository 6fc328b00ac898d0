#pragma once
// The argument of a message, button binding or animation event: nothing, a
// bool, an int, a float, a text or a 3D vector.
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Vec.h"

class Variant {
 public:
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3>;

  Variant() = default;
  Variant(bool v) : value_(v) {}
  Variant(int v) : value_(v) {}
  Variant(float v) : value_(v) {}
  Variant(double v) : value_(static_cast<float>(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(Vec3 v) : value_(v) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool Is() const { return std::holds_alternative<T>(value_); }
  template <class T>
  const T& Get() const { return std::get<T>(value_); }

  // Converts to the parameter type an operation takes; numbers convert between
  // int and float, nothing else converts.
  template <class T>
  std::optional<T> As() const;

  std::string ToString() const;
  const Storage& storage() const { return value_; }
  bool operator==(const Variant& o) const { return value_ == o.value_; }

 private:
  Storage value_;
};

template <class T>
std::optional<T> Variant::As() const {
  if constexpr (std::is_same_v<T, float>) {
    if (Is<float>()) return Get<float>();
    if (Is<int>()) return static_cast<float>(Get<int>());
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, int>) {
    if (Is<int>()) return Get<int>();
    if (Is<float>()) return static_cast<int>(Get<float>());
    return std::nullopt;
  } else {
    if (Is<T>()) return Get<T>();
    return std::nullopt;
  }
}
