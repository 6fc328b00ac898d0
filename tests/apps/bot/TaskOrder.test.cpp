#include "apps/bot/TaskOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/content/ItemsData.h"
#include "platform/core/Statics.h"

namespace {
std::size_t IndexOf(const std::vector<std::string>& order, const std::string& key) {
  return static_cast<std::size_t>(std::find(order.begin(), order.end(), key) - order.begin());
}

// Over the real rooms: every row once, every container after everything that
// goes into it, whatever the seed; and the seeds do give different orders.
TEST(TaskOrderTest, EveryContainerComesAfterItsContentsInEverySeedsOrder) {
  Statics::ResetAll();
  for (int room = 1; room <= 8; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    ItemsData::Init(room);
    const ItemTable& rows = *ItemsData::ActiveRoom;
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      std::mt19937_64 random(seed);
      const std::vector<std::string> order = TaskOrder::Draw(rows, random);
      ASSERT_EQ(order.size(), rows.size());
      EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), rows.size());
      for (const auto& [key, row] : rows) {
        if (!row.ITEM_HOLDER.empty()) {
          EXPECT_LT(IndexOf(order, key), IndexOf(order, row.ITEM_HOLDER)) << key << " into " << row.ITEM_HOLDER;
        }
      }
      orders.insert(order);
    }
    EXPECT_GT(orders.size(), 10u);
  }
}
}  // namespace
