/*
 * Converts single values between JSON and typed C++ fields, picking the conversion at compile time
 * from the field's type. Bind checks the JSON kind before it reads, and returns an empty optional
 * on success or a message on failure. ToJson goes the other way and has no failure result.
 * Containers call the traits of their element type, so nested lists work and their messages gain
 * an index at each level. The small vector types share ReadFloats for the array checks.
 */
#pragma once
// How a field of a component is read from content and shown in dumps. Each
// field type has a specialisation; modules add their own (sprites, clips).
// Bind returns an error message when the value does not fit the field.
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldContext.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec.h"

using FieldError = std::optional<std::string>;

// Declared but not defined, so a field type without a specialisation fails to compile instead of
// being skipped at run time. The second parameter is there for the enable_if conditions below.
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static FieldError Bind(bool& f, const nlohmann::json& j, FieldContext&) {
    if (!j.is_boolean()) return "expected true or false";
    f = j.get<bool>();
    return {};
  }
  static nlohmann::json ToJson(bool f) { return f; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static FieldError Bind(T& f, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number_integer()) return "expected a whole number";
    f = j.get<T>();
    return {};
  }
  static nlohmann::json ToJson(T f) { return f; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static FieldError Bind(T& f, const nlohmann::json& j, FieldContext&) {
    // Whole numbers pass too, so content may write 1 for 1.0.
    if (!j.is_number()) return "expected a number";
    f = j.get<T>();
    return {};
  }
  static nlohmann::json ToJson(T f) { return f; }
};

// Enumerations are written as their number in content.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static FieldError Bind(T& f, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number_integer()) return "expected a whole number";
    f = static_cast<T>(j.get<std::underlying_type_t<T>>());
    return {};
  }
  static nlohmann::json ToJson(T f) { return static_cast<std::underlying_type_t<T>>(f); }
};

template <>
struct FieldTraits<std::string> {
  static FieldError Bind(std::string& f, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) return "expected a text";
    f = j.get<std::string>();
    return {};
  }
  static nlohmann::json ToJson(const std::string& f) { return f; }
};

namespace field_detail {
// out needs room for max values. Entries beyond the end of the array are left alone, so the
// caller's initial values act as defaults. An error can come after some entries were written,
// which is why callers pass a local array and copy it only on success.
inline FieldError ReadFloats(const nlohmann::json& j, float* out, std::size_t min, std::size_t max) {
  // With 2 and 3 the message reads "expected an array of 2 to 3 numbers"; with 2 and 2 it reads
  // "expected an array of 2 numbers".
  if (!j.is_array() || j.size() < min || j.size() > max)
    return "expected an array of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) + " numbers";
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return "expected numbers";
    out[i] = j[i].get<float>();
  }
  return {};
}
}  // namespace field_detail

template <>
struct FieldTraits<Vec2> {
  static FieldError Bind(Vec2& f, const nlohmann::json& j, FieldContext&) {
    float v[2] = {0, 0};
    if (auto e = field_detail::ReadFloats(j, v, 2, 2)) return e;
    f = {v[0], v[1]};
    return {};
  }
  static nlohmann::json ToJson(Vec2 f) { return {f.x, f.y}; }
};

template <>
struct FieldTraits<Vec3> {
  static FieldError Bind(Vec3& f, const nlohmann::json& j, FieldContext&) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough: [4, 5] gives (4, 5, 0).
    if (auto e = field_detail::ReadFloats(j, v, 2, 3)) return e;
    f = {v[0], v[1], v[2]};
    return {};
  }
  static nlohmann::json ToJson(Vec3 f) { return {f.x, f.y, f.z}; }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static FieldError Bind(Color& f, const nlohmann::json& j, FieldContext&);
  static nlohmann::json ToJson(Color f) { return {f.r, f.g, f.b, f.a}; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static FieldError Bind(std::vector<T>& f, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return "expected an array";
    // The list is built aside and moved in at the end, so a bad element leaves f as it was. A
    // nested failure reads like "element 2: element 0: expected a number".
    std::vector<T> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (auto e = FieldTraits<T>::Bind(out[i], j[i], ctx)) return "element " + std::to_string(i) + ": " + *e;
    f = std::move(out);
    return {};
  }
  static nlohmann::json ToJson(const std::vector<T>& f) {
    // Starting from an explicit array makes an empty list show as [] and not null.
    auto a = nlohmann::json::array();
    for (const auto& x : f) a.push_back(FieldTraits<T>::ToJson(x));
    return a;
  }
};

template <class T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
  static FieldError Bind(std::array<T, N>& f, const nlohmann::json& j, FieldContext& ctx) {
    // The length must match exactly. Elements are then bound in place, so those before a failing
    // one have already been replaced.
    if (!j.is_array() || j.size() != N) return "expected an array of " + std::to_string(N);
    for (std::size_t i = 0; i < N; ++i)
      if (auto e = FieldTraits<T>::Bind(f[i], j[i], ctx)) return "element " + std::to_string(i) + ": " + *e;
    return {};
  }
  static nlohmann::json ToJson(const std::array<T, N>& f) {
    auto a = nlohmann::json::array();
    for (const auto& x : f) a.push_back(FieldTraits<T>::ToJson(x));
    return a;
  }
};
