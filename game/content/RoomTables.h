#pragma once
// The shipped rows of the eight rooms, in the order the rooms build them.
#include <optional>
#include <vector>

#include "game/content/ItemTable.h"

class RoomTables {
 public:
  // No rows for a room number outside 1 to 8.
  static std::vector<ItemTable::Row> Rows(int room);
  // How far the room's picture is moved up; none for a room outside 1 to 8.
  static std::optional<float> PictureOffset(int room);
};
