#pragma once
#include <array>

#include "game/content/ToolType.h"

class CleaningTool {
 public:
  // The tool of each slot, slot 1 first; no tools for a room that does not exist.
  static std::array<ToolType, 3> ReturnRoomTools(int room);
};
