#include "apps/bot/TaskOrder.h"

#include <map>

#include "game/content/CatalogueNames.h"
#include "game/content/ItemTable.h"


std::vector<std::string> TaskOrder::Draw(const ItemTable& rows, std::mt19937_64& random) {
  // How many rows still have to go into each container, by object name.
  std::map<std::string, int> contentsLeft;
  for (const auto& [key, row] : rows)
    if (!row.ITEM_HOLDER.empty()) ++contentsLeft[row.ITEM_HOLDER];

  std::vector<std::string> waiting;
  for (const auto& [key, row] : rows) waiting.push_back(key);
  std::vector<std::string> order;
  while (!waiting.empty()) {
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < waiting.size(); ++i)
      if (contentsLeft[CatalogueNames::ObjectName(waiting[i])] == 0) ready.push_back(i);
    // A container waiting on itself cannot be ordered; take the rest as listed.
    if (ready.empty()) {
      order.insert(order.end(), waiting.begin(), waiting.end());
      break;
    }
    // Modulo rather than a distribution object, so a seed draws the same order
    // with every standard library.
    const std::size_t pick = ready[random() % ready.size()];
    const ItemData& row = *rows.Find(waiting[pick]);
    if (!row.ITEM_HOLDER.empty()) --contentsLeft[row.ITEM_HOLDER];
    order.push_back(waiting[pick]);
    waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return order;
}
