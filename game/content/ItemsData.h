#pragma once
// The room catalogue. Each room's table is filled the first time the room is
// opened and then reused for the rest of the run.
#include "game/content/ItemTable.h"

class ItemsData {
 public:
  static ItemTable Room1, Room2, Room3, Room4, Room5, Room6, Room7, Room8;
  // The table of the room last passed to Init (the table itself, not a copy);
  // an empty table of its own until a room is opened.
  static const ItemTable* ActiveRoom;

  // Rooms outside 1 to 8 are ignored and leave ActiveRoom where it was.
  static void Init(int room);
};
