#include "game/interaction/CleaningTool.h"

#include <gtest/gtest.h>

namespace {
using Tools = std::array<ToolType, 3>;

TEST(CleaningToolTest, RealRoomsOfferDusterBrushAndSpongeInSlotOrder) {
  for (int room = 1; room <= 8; ++room)
    EXPECT_EQ(CleaningTool::ReturnRoomTools(room), (Tools{ToolType::duster, ToolType::brush, ToolType::sponge}))
        << "room " << room;
  for (int room : {0, 9, -1})
    EXPECT_EQ(CleaningTool::ReturnRoomTools(room), (Tools{ToolType::none, ToolType::none, ToolType::none}))
        << "room " << room;
}
}  // namespace
