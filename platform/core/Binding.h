#pragma once
// A call written in content: an object and the name of an operation on it,
// with an optional argument. Buttons and animation events use it; invoking
// sends the operation by name to the object.
//
//   { "target": "Main Camera", "operation": "btnPauseClick", "argument": 2 }
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/core/Ref.h"
#include "platform/core/Variant.h"

class SceneObject;

struct Binding {
  Ref<SceneObject> target;
  std::string operation;
  Variant argument;

  // Logs an error when the target is gone or nothing receives the call.
  void Invoke() const;
};

template <>
struct FieldTraits<Binding> {
  static FieldError Bind(Binding& f, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json ToJson(const Binding& f);
};

// JSON scalars (null, bool, whole number, number, text, [x, y, z]) as a Variant.
FieldError VariantFromJson(const nlohmann::json& j, Variant& out);
nlohmann::json VariantToJson(const Variant& v);
