#pragma once
// A room's rows: enumerated in the order they were added (the room builds its
// objects in that order) and found by key.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/content/ItemData.h"

class ItemTable {
 public:
  using Row = std::pair<std::string, ItemData>;

  // A key already in the table is refused with an error; the first row stays.
  void Add(std::string key, ItemData data);
  const ItemData* Find(const std::string& key) const;
  void Clear();

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
  std::vector<Row>::const_iterator end() const { return rows_.end(); }

 private:
  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};
