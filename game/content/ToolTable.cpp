/*
 * Holds the fixed table of cleaning tools and answers lookups in it by type or by tool bar slot.
 * The lookups return pointers into that constant table, so they stay valid for the whole run and
 * callers must not free them. A compile-time check on the slots lets the slot lookups skip a
 * not-found case.
 */
#include "game/content/ToolTable.h"

#include <algorithm>
#include <iterator>

namespace {
// clang-format off
constexpr ToolTable::Tool kTools[] = {
  // type           template                cleaning trigger   cleaning point  rest      slot
  {ToolType::duster, "Prefabs/Tools/Duster", "tDusterClean",    {-0.2f, 0, 0},  {0, 0},   1},
  {ToolType::brush,  "Prefabs/Tools/Brush",  "tLeftRightClean", {0, 0.3f, 0},   {0, 0},   2},
  {ToolType::sponge, "Prefabs/Tools/Sponge", "tUpDownClean",    {0, 0, 0},      {0, 0},   3},
  {ToolType::broom,  "",                     nullptr,           {0, 0, 0},      {48, 69}, 0},
};
// clang-format on

constexpr bool EverySlotHeldOnce() {
  // Slot 0 is not checked: the broom's row uses it to stay off the bar.
  for (int slot = 1; slot <= ToolTable::kSlotCount; ++slot)
    if (std::count_if(std::begin(kTools), std::end(kTools), [slot](const auto& tool) { return tool.slot == slot; }) != 1)
      return false;
  return true;
}
static_assert(EverySlotHeldOnce(), "each slot of the tool bar holds exactly one tool");
}  // namespace

const ToolTable::Tool* ToolTable::Find(ToolType type) {
  const auto* found = std::find_if(std::begin(kTools), std::end(kTools), [type](const Tool& tool) { return tool.type == type; });
  return found == std::end(kTools) ? nullptr : found;
}

const ToolTable::Tool* ToolTable::InSlot(int slot) {
  // Without this check, slot 0 would find the broom and a slot past the last would yield the end
  // pointer.
  if (slot < 1 || slot > kSlotCount) return nullptr;
  return std::find_if(std::begin(kTools), std::end(kTools), [slot](const Tool& tool) { return tool.slot == slot; });
}

// The zero is fixed text, not padding: slot 2 gives "Tool02Mask".
std::string ToolTable::SlotName(int slot) { return "Tool0" + std::to_string(slot) + "Mask"; }

std::string ToolTable::SlotLayer(int slot) { return "Tool" + std::to_string(slot) + "Interact"; }

std::array<ToolType, ToolTable::kSlotCount> ToolTable::SlotTools() {
  std::array<ToolType, kSlotCount> tools{};
  // Slots count from 1, so the duster in slot 1 lands at index 0.
  for (int slot = 1; slot <= kSlotCount; ++slot) tools[slot - 1] = InSlot(slot)->type;
  return tools;
}
