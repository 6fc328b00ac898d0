#pragma once
// The shipped rows of the eight rooms, in the order the rooms build them.
#include <vector>

#include "game/content/ItemTable.h"

class RoomTables {
 public:
  // No rows for a room number outside 1 to 8.
  static std::vector<ItemTable::Row> Rows(int room);
};
