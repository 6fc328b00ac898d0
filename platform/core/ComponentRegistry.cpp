/*
 * Keeps the registered component types, owned in one list and indexed by name and by C++ type.
 * Lookups return pointers into that list, or null for an unknown key.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

namespace {
struct Registry {
  std::vector<std::unique_ptr<ComponentType>> types;
  std::map<std::string, ComponentType*, std::less<>> byName;
  std::map<std::type_index, ComponentType*> byType;
};
Registry& Types() {
  // Created on first use, so types can register during static initialisation whatever the order of
  // the source files.
  static Registry registry;
  return registry;
}
}  // namespace

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  auto& r = Types();
  // Taken before the move below empties `type`; the object stays at its address when the list
  // grows.
  ComponentType& added = *type;
  // A repeated name points lookups at the newer type, while the older one stays owned and listed
  // by All.
  r.byName[added.name()] = &added;
  r.byType.insert_or_assign(added.typeIndex(), &added);
  r.types.push_back(std::move(type));
  return added;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto& r = Types();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& r = Types();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> out;
  for (const auto& t : Types().types) out.push_back(t.get());
  return out;
}
