/*
 * Reads, writes and carries out calls described in content. Binding resolves the target through
 * the object reference's own traits and converts the argument to a Variant; invoking sends the
 * operation to the target as a message. Writing reverses this, with the target given by its path.
 */
#include "platform/core/Binding.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void Binding::Invoke() const {
  SceneObject* o = target.get();
  // The target is looked up at each call, since it may have gone after the binding was made.
  if (!o) {
    Log::Error("Call '" + operation + "' has no target");
    return;
  }
  o->SendMessage(operation, argument, true);
}

FieldError VariantFromJson(const nlohmann::json& j, Variant& out) {
  // Whole numbers are tested before numbers in general, because is_number() holds for both: 2
  // becomes an int and 2.5 a float. An array fits only with exactly three numbers, and a refused
  // value leaves `out` untouched.
  if (j.is_null()) out = Variant();
  else if (j.is_boolean()) out = Variant(j.get<bool>());
  else if (j.is_number_integer()) out = Variant(j.get<int>());
  else if (j.is_number()) out = Variant(j.get<float>());
  else if (j.is_string()) out = Variant(j.get<std::string>());
  else if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    out = Variant(Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
  else return "expected null, a bool, a number, a text or [x, y, z]";
  return {};
}

nlohmann::json VariantToJson(const Variant& v) {
  if (v.Is<bool>()) return v.Get<bool>();
  if (v.Is<int>()) return v.Get<int>();
  if (v.Is<float>()) return v.Get<float>();
  if (v.Is<std::string>()) return v.Get<std::string>();
  // The braces make a JSON array of three numbers, the form VariantFromJson reads back as a Vec3.
  if (v.Is<Vec3>()) return {v.Get<Vec3>().x, v.Get<Vec3>().y, v.Get<Vec3>().z};
  return nullptr;
}

FieldError FieldTraits<Binding>::Bind(Binding& f, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("operation") || !j["operation"].is_string())
    return "expected { \"target\": path, \"operation\": name, \"argument\": value }";
  // Filled aside and moved into `f` at the end, so a refused binding leaves the field's old value
  // whole.
  Binding b;
  if (auto e = FieldTraits<Ref<SceneObject>>::Bind(b.target, j["target"], ctx)) return e;
  b.operation = j["operation"].get<std::string>();
  if (j.contains("argument"))
    if (auto e = VariantFromJson(j["argument"], b.argument)) return "argument: " + *e;
  f = std::move(b);
  return {};
}

nlohmann::json FieldTraits<Binding>::ToJson(const Binding& f) {
  nlohmann::json j;
  j["target"] = f.target ? nlohmann::json(f.target->Path()) : nullptr;
  j["operation"] = f.operation;
  // An empty argument is left out, and Bind then keeps the default Variant.
  if (!f.argument.IsNone()) j["argument"] = VariantToJson(f.argument);
  return j;
}
