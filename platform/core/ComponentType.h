#pragma once
// The description of one component class: its type name, how to create it,
// its fields (bound from content by their own names) and its operations and
// routines callable by name (messages, button bindings, animation events).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"
#include "platform/core/PlainFunction.h"
#include "platform/core/TimedRoutine.h"
#include "platform/core/Variant.h"

class Component;

struct FieldInfo {
  std::string name;
  PlainFunction<FieldError(Component&, const nlohmann::json&, FieldContext&)> bind;
  PlainFunction<nlohmann::json(const Component&)> read;
};

struct OperationInfo {
  std::string name;
  bool takesArgument = false;
  // Returns false when the argument cannot be converted to the parameter.
  PlainFunction<bool(Component&, const Variant&)> call;
};

struct RoutineInfo {
  std::string name;
  bool takesArgument = false;
  PlainFunction<TimedRoutine(Component&, const Variant&)> make;
};

class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type, PlainFunction<std::unique_ptr<Component>()> factory);

  const std::string& name() const { return name_; }
  std::type_index typeIndex() const { return type_; }
  // Dense, from 0 in the order types were made: an index into tables kept per type.
  int number() const { return number_; }
  const ComponentType* base() const;
  std::unique_ptr<Component> Create() const;
  bool canCreate() const { return bool(factory_); }

  // Lookups walk up the base classes.
  const FieldInfo* FindField(const std::string& name) const;
  const OperationInfo* FindOperation(const std::string& name) const;
  const RoutineInfo* FindRoutine(const std::string& name) const;
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const ComponentType& other) const;

  bool hasUpdate = false;
  bool hasLateUpdate = false;

  void AddField(FieldInfo field);
  void AddOperation(OperationInfo op);
  void AddRoutine(RoutineInfo routine);
  void SetBase(std::type_index base) { baseType_ = base; }

 private:
  static int NextNumber();

  std::string name_;
  std::type_index type_;
  int number_;
  std::optional<std::type_index> baseType_;  // resolved late: the base may register after us
  PlainFunction<std::unique_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  std::map<std::string, OperationInfo, std::less<>> operations_;
  std::map<std::string, RoutineInfo, std::less<>> routines_;
};
