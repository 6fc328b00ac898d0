/*
 * Holds two static name lists and translates between names and indices by linear search. A name
 * listed twice resolves to its first index. The setters replace a whole list, so indices and masks
 * obtained earlier may then mean other layers.
 */
#include "platform/core/Layers.h"

#include <algorithm>

#include "platform/core/Statics.h"

void Layers::SetPhysicsLayers(std::vector<std::string> names) {
  // A mask is an int with one bit per layer, so names past the 32nd are dropped.
  if (names.size() > 32) names.resize(32);
  physicsLayers_ = std::move(names);
}

void Layers::SetSortingLayers(std::vector<std::string> names) { sortingLayers_ = std::move(names); }

int Layers::NameToLayer(const std::string& name) {
  auto it = std::find(physicsLayers_.begin(), physicsLayers_.end(), name);
  return it == physicsLayers_.end() ? -1 : static_cast<int>(it - physicsLayers_.begin());
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(physicsLayers_.size())) return "";
  return physicsLayers_[static_cast<std::size_t>(layer)];
}

// With layers Default, Water, Enemy, asking for Water and Enemy gives 2 | 4 = 6.
int Layers::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  for (const auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

int Layers::SortingLayerIndex(const std::string& name) {
  auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
  return it == sortingLayers_.end() ? 0 : static_cast<int>(it - sortingLayers_.begin());
}

void Layers::Reset() {
  physicsLayers_ = {"Default"};
  sortingLayers_ = {"Default"};
}

namespace {
const StaticsRegistrar kLayersStatics([] { Statics::RegisterReset("Layers", Layers::Reset); });
}  // namespace
