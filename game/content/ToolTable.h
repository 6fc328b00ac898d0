#pragma once
// Everything the game knows about each tool, keyed by its type: the template
// it is made from, the trigger of its cleaning animation, where on the dirt it
// comes to rest while cleaning, where it rests in its slot and which slot of
// the room's tool bar holds it.
#include <array>
#include <string>

#include "game/content/ToolType.h"
#include "platform/core/Vec.h"

class ToolTable {
 public:
  struct Tool {
    ToolType type;
    // Empty for a tool no room offers.
    const char* templatePath;
    // Null for a tool without a cleaning animation.
    const char* cleaningTrigger;
    Vec3 cleaningPointOffset;
    // The anchored position in its slot.
    Vec2 restPosition;
    // 1 to kSlotCount, 0 for a tool no room offers.
    int slot;
  };

  static constexpr int kSlotCount = 3;

  // Null for a type the table does not hold: such a tool keeps its
  // template's own position and has no cleaning animation.
  static const Tool* Find(ToolType type);
  // Null for a slot outside 1 to kSlotCount.
  static const Tool* InSlot(int slot);
  // The slot's object in the Room scene: "Tool01Mask" for slot 1.
  static std::string SlotName(int slot);
  // The interaction layer of the dirt the slot's tool cleans: "Tool1Interact".
  static std::string SlotLayer(int slot);
  // Every slot empty: the tools of a room that does not exist.
  static constexpr std::array<ToolType, kSlotCount> NoTools() {
    std::array<ToolType, kSlotCount> none{};
    none.fill(ToolType::none);
    return none;
  }
  // The offered tools, slot 1 first.
  static std::array<ToolType, kSlotCount> SlotTools();
};
