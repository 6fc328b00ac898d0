#include <gtest/gtest.h>

#include <set>

#include "game/content/ItemsData.h"
#include "game/room/RoomScene.h"
#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
// Every template a room visit can create: each row's object, the placed form
// of a changing object and each alternative's form.
std::set<std::string> RoomTemplates() {
  std::set<std::string> paths = {"Prefabs/Tools/Duster", "Prefabs/Tools/Brush", "Prefabs/Tools/Sponge"};
  for (int room = 1; room <= 8; ++room) {
    ItemsData::Init(room);
    const std::string folder = "Items/Room" + std::to_string(room) + "/";
    for (const auto& [key, d] : *ItemsData::ActiveRoom) {
      const std::string name = key.substr(0, key.find('*'));
      paths.insert(folder + name);
      if (d.ACTION == ItemActionType::changeSprite || d.ACTION == ItemActionType::moveAndChangeSprite) {
        std::string placed = name;
        for (std::size_t at; (at = placed.find("_A")) != std::string::npos;) placed.replace(at, 2, "_B");
        paths.insert(folder + placed);
      }
      std::size_t begin = 0;
      for (std::size_t end = 0; end != std::string::npos; begin = end + 1) {
        end = d.PREFAB2.find(';', begin);
        std::string entry = d.PREFAB2.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!entry.empty()) paths.insert(folder + entry);
      }
    }
  }
  return paths;
}

TEST(RoomContentTest, TheGamesContentIsSoundAndHoldsEveryTemplateARoomNames) {
  Statics::ResetAll();
  Log::Clear();
  Log::SetEcho(false);
  DirectoryContentSource files(std::string(TIDY_SOURCE_DIR) + "/content");
  ResourceStore store(files);
  const std::set<std::string> named = RoomTemplates();
  EXPECT_GT(named.size(), 270u);
  const auto problems = ContentCheck::Run(store, {{"Items", "Popups", "Prefabs"}, {named.begin(), named.end()}});
  EXPECT_EQ(ContentProblem::Lines(problems), std::vector<std::string>{});
}
}  // namespace
