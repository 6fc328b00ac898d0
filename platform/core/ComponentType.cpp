/*
 * Holds what one class registered and answers lookups by name along its chain of base types. A
 * search starts at this type and follows base() until that gives null, so a derived entry hides a
 * base entry of the same name. The base is looked up in the registry at each step rather than kept
 * as a pointer.
 */
#include "platform/core/ComponentType.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

ComponentType::ComponentType(std::string name, std::type_index type,
                             PlainFunction<std::unique_ptr<Component>()> factory)
    : name_(std::move(name)), type_(type), number_(NextNumber()), factory_(std::move(factory)) {}

int ComponentType::NextNumber() {
  static int made = 0;
  return made++;
}

const ComponentType* ComponentType::base() const {
  return baseType_ ? ComponentRegistry::Find(*baseType_) : nullptr;
}

std::unique_ptr<Component> ComponentType::Create() const { return factory_ ? factory_() : nullptr; }

const FieldInfo* ComponentType::FindField(const std::string& name) const {
  // Within one type the first field added under a name wins, as AddField does not replace
  // duplicates.
  for (const ComponentType* t = this; t; t = t->base())
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& name) const {
  for (const ComponentType* t = this; t; t = t->base()) {
    auto it = t->operations_.find(name);
    if (it != t->operations_.end()) return &it->second;
  }
  return nullptr;
}

const RoutineInfo* ComponentType::FindRoutine(const std::string& name) const {
  for (const ComponentType* t = this; t; t = t->base()) {
    auto it = t->routines_.find(name);
    if (it != t->routines_.end()) return &it->second;
  }
  return nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const ComponentType*> chain;
  // Inserting at the front puts the root base first, so base fields come before derived ones; a
  // hidden field is still listed.
  for (const ComponentType* t = this; t; t = t->base()) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const ComponentType* t : chain)
    for (const auto& f : t->fields_) out.push_back(&f);
  return out;
}

bool ComponentType::IsA(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

void ComponentType::AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
// std::move is only a cast here, so op.name is still intact when it serves as the key. A second
// operation with the same name replaces the first.
void ComponentType::AddOperation(OperationInfo op) { operations_[op.name] = std::move(op); }
void ComponentType::AddRoutine(RoutineInfo routine) { routines_[routine.name] = std::move(routine); }
