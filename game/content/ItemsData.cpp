/*
 * Fills a room's table from the constant rows on demand and points ActiveRoom at it. Init and the
 * reset hooks reach the tables through Tables(), where room n sits at index n - 1. A reset empties
 * the tables, so the next Init fills them again.
 */
#include "game/content/ItemsData.h"

#include <array>
#include <string>

#include "game/content/RoomTables.h"
#include "game/state/GameData.h"
#include "platform/core/Statics.h"

namespace {
constexpr int kRoomCount = GameData::kRoomCount;

const ItemTable noRoom{};

const std::array<ItemTable*, kRoomCount>& Tables() {
  static const std::array tables = {&ItemsData::Room1, &ItemsData::Room2, &ItemsData::Room3, &ItemsData::Room4,
                                    &ItemsData::Room5, &ItemsData::Room6, &ItemsData::Room7, &ItemsData::Room8};
  static_assert(tables.size() == kRoomCount, "every room has its table");
  return tables;
}

// Compares addresses, not contents, so noRoom matches no table and gives 0.
int ActiveRoomNumber() {
  for (int room = 1; room <= kRoomCount; ++room)
    if (ItemsData::ActiveRoom == Tables()[room - 1]) return room;
  return 0;
}
}  // namespace

ItemTable ItemsData::Room1, ItemsData::Room2, ItemsData::Room3, ItemsData::Room4,
    ItemsData::Room5, ItemsData::Room6, ItemsData::Room7, ItemsData::Room8;
const ItemTable* ItemsData::ActiveRoom = &noRoom;

void ItemsData::Init(int room) {
  if (room < 1 || room > kRoomCount) return;
  ItemTable& table = *Tables()[room - 1];
  // Only an empty table is filled: adding the rows again would have every key refused as a
  // duplicate.
  if (table.empty())
    for (auto& [key, data] : RoomTables::Rows(room)) table.Add(std::move(key), std::move(data));
  ActiveRoom = &table;
}

namespace {
StaticsRegistrar registrar([] {
  // Each hook captures room by value, since it can run after the loop has ended.
  for (int room = 1; room <= kRoomCount; ++room)
    Statics::RegisterReset("ItemsData.Room" + std::to_string(room),
                           [room] { Tables()[room - 1]->Clear(); });
  // Shown as the number of the active room, 0 before any room was opened.
  Statics::Add({"ItemsData.ActiveRoom", [] { ItemsData::ActiveRoom = &noRoom; },
                [] { return nlohmann::json(ActiveRoomNumber()); },
                {}, {}});
});
}  // namespace
