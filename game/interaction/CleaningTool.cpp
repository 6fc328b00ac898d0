#include "game/interaction/CleaningTool.h"

std::array<ToolType, 3> CleaningTool::ReturnRoomTools(int room) {
  if (room < 1 || room > 8) return {ToolType::none, ToolType::none, ToolType::none};
  return {ToolType::duster, ToolType::brush, ToolType::sponge};
}
