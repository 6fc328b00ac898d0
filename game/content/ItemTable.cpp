/*
 * Rows keep insertion order in a vector, while a map holds each key's position.
 */
#include "game/content/ItemTable.h"

#include "platform/core/Log.h"

void ItemTable::Add(std::string key, ItemData data) {
  if (index_.contains(key)) {
    Log::Error("Item key \"" + key + "\" is already in the room's table");
    return;
  }
  // Runs before the append, while the size still equals the new row's position.
  index_.emplace(key, rows_.size());
  rows_.emplace_back(std::move(key), std::move(data));
}

const ItemData* ItemTable::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &rows_[it->second].second;
}

void ItemTable::Clear() {
  rows_.clear();
  index_.clear();
}
