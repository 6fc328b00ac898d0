/*
 * Checks the item catalogue from the bottom up: the enum numbers at compile time, then the
 * defaults of a row, the table that keeps rows in order, and the static tables of the eight rooms.
 * ItemsData::Init fills a room's table when it is first opened and points ActiveRoom at it. Those
 * tables outlive a test, so the room tests reset the statics before and after. Refused rows are
 * seen through the log, which is cleared before it is counted.
 */
#include "game/content/ItemsData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

// The enums' size and numbers are fixed at compile time. Inserting a value in the middle would
// shift the later ones and stop the build here.
static_assert(std::is_same_v<std::underlying_type_t<ToolType>, std::int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<ItemActionType>, std::int32_t>);
static_assert(int(ToolType::mop) == 0 && int(ToolType::cloth) == 1 && int(ToolType::glass) == 2 &&
              int(ToolType::duster) == 3 && int(ToolType::sponge) == 4 && int(ToolType::broom) == 5 &&
              int(ToolType::brush) == 6 && int(ToolType::none) == 7);
static_assert(int(ItemActionType::rotate) == 0 && int(ItemActionType::move) == 1 &&
              int(ItemActionType::moveAndChangeSprite) == 2 && int(ItemActionType::dispose) == 3 &&
              int(ItemActionType::clean) == 4 && int(ItemActionType::changeSprite) == 5 &&
              int(ItemActionType::eraseSprite) == 6 && int(ItemActionType::hide) == 7 &&
              int(ItemActionType::none) == 8);

namespace {
TEST(ItemDataTest, StartsFromTheCatalogueDefaults) {
  const ItemData d;
  EXPECT_EQ(d.ACTION, ItemActionType::rotate);
  EXPECT_EQ(d.SCALE, Vec2(45, 45));
  EXPECT_EQ(d.END_SCALE_FACTOR, 1.0f);
  EXPECT_EQ(d.START_ROT, 0);
  // This is the marker for "no end angle given", which EndAngle replaces with the start angle.
  EXPECT_EQ(d.END_ROT, -999.0f);
  EXPECT_EQ(d.TOOL, ToolType::none);
  EXPECT_FALSE(d.DESTROY_WITH_I_H);
  for (const std::string* text : {&d.END_POS_ANCHOR, &d.START_POS_ANCHORS, &d.ITEM_HOLDER,
                                  &d.ITEMS_LIST, &d.END_POS_ANCHOR2, &d.PREFAB2})
    EXPECT_EQ(*text, "");
}

TEST(ItemDataTest, EndAngleFallsBackToTheStartOnlyForTheMarker) {
  struct Case {
    int startRot;
    float endRot, expected;
  };
  // Only -999 falls back, turning a start of 30 into an end of 30. Zero, 0.01 and -1 are real
  // angles and come back unchanged, so a test for zero or for negative numbers would be wrong.
  for (const Case& c : {Case{30, -999, 30}, Case{30, 0.01f, 0.01f}, Case{30, 0, 0}, Case{90, -1, -1}}) {
    ItemData d;
    d.START_ROT = c.startRot;
    d.END_ROT = c.endRot;
    EXPECT_EQ(d.EndAngle(), c.expected) << "end rot " << c.endRot;
  }
}

// A refused row is written to the log as an error. The echo is off so that expected errors don't
// clutter the test output, and it is switched on again for later tests.
class ItemTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(ItemTableTest, EnumeratesRowsInTheOrderTheyWereAdded) {
  ItemTable table;
  // The keys are deliberately unsorted: a container ordered by key would list Apple first.
  const std::vector<std::string> keys = {"Stain*1", "Cobweb*2", "Zebra", "Apple", "Cobweb*1"};
  for (const auto& key : keys) table.Add(key, {});
  std::vector<std::string> seen;
  for (const auto& [key, data] : table) seen.push_back(key);
  EXPECT_EQ(seen, keys);
  EXPECT_NE(table.Find("Zebra"), nullptr);
  // Find compares the whole key, so a name with a number added doesn't lead to the plain one.
  EXPECT_EQ(table.Find("Zebra*1"), nullptr);
}

TEST_F(ItemTableTest, RefusesAKeyItAlreadyHoldsAndKeepsTheFirstRow) {
  ItemTable table;
  // The two rows differ in their action, which shows afterwards which of them was kept.
  ItemData first, second;
  first.ACTION = ItemActionType::clean;
  second.ACTION = ItemActionType::move;
  table.Add("Cobweb*1", first);
  table.Add("Cobweb*1", second);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.Find("Cobweb*1")->ACTION, ItemActionType::clean);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines().back().channel, LogChannel::Error);
  EXPECT_NE(Log::Lines().back().text.find("Cobweb*1"), std::string::npos);
}

class ItemsDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Statics::ResetAll(); }
  void TearDown() override { Statics::ResetAll(); }

  static bool AllRoomTablesEmpty() {
    for (const ItemTable* t : {&ItemsData::Room1, &ItemsData::Room2, &ItemsData::Room3, &ItemsData::Room4,
                               &ItemsData::Room5, &ItemsData::Room6, &ItemsData::Room7, &ItemsData::Room8})
      if (!t->empty()) return false;
    return true;
  }
};

TEST_F(ItemsDataTest, OpeningARoomAgainReusesItsTable) {
  Log::Clear();
  ItemsData::Init(3);
  // The address serves as an identity: if the table were emptied and filled again, the row could
  // end up elsewhere even with equal contents.
  const ItemData* firstRow = &ItemsData::Room3.begin()->second;
  ItemsData::Init(3);
  ItemsData::Init(3);
  EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room3);
  EXPECT_EQ(ItemsData::Room3.size(), 30u);
  EXPECT_EQ(&ItemsData::Room3.begin()->second, firstRow);
  // Adding the rows a second time would log an error for each repeated key, so an empty log shows
  // that it wasn't tried.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ItemsDataTest, SwitchingRoomsKeepsEveryOpenedTableFilled) {
  ItemsData::Init(1);
  ItemsData::Init(3);
  EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room3);
  EXPECT_EQ(ItemsData::Room1.size(), 24u);
  ItemsData::Init(1);
  EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room1);
  EXPECT_EQ(ItemsData::Room1.size(), 24u);
}

TEST_F(ItemsDataTest, RoomNumbersOutsideOneToEightChangeNothing) {
  // 0 and 9 are the nearest numbers outside the range.
  for (int room : {0, 9, -1}) {
    Statics::ResetAll();
    const ItemTable* before = ItemsData::ActiveRoom;
    ItemsData::Init(room);
    EXPECT_EQ(ItemsData::ActiveRoom, before) << "room " << room;
    // ActiveRoom can be followed even when no room was opened; it then leads to an empty table.
    EXPECT_TRUE(ItemsData::ActiveRoom->empty()) << "room " << room;
    EXPECT_TRUE(AllRoomTablesEmpty()) << "room " << room;
  }
  // Bad numbers must also leave a room that is already open in place, not only the initial state.
  ItemsData::Init(2);
  ItemsData::Init(9);
  ItemsData::Init(0);
  EXPECT_EQ(ItemsData::ActiveRoom, &ItemsData::Room2);
  EXPECT_EQ(ItemsData::Room2.size(), 27u);
}

TEST_F(ItemsDataTest, ResetEmptiesTheTablesAndForgetsTheActiveRoom) {
  // The registry shows the active table as its room number, with 0 while none is open.
  EXPECT_EQ(Statics::Read("ItemsData.ActiveRoom"), nlohmann::json(0));
  ItemsData::Init(5);
  EXPECT_EQ(Statics::Read("ItemsData.ActiveRoom"), nlohmann::json(5));
  Statics::ResetAll();
  EXPECT_TRUE(AllRoomTablesEmpty());
  EXPECT_TRUE(ItemsData::ActiveRoom->empty());
  EXPECT_EQ(Statics::Read("ItemsData.ActiveRoom"), nlohmann::json(0));
  // Opening the room after a reset must fill it again, so the reset has to forget that it was ever
  // loaded.
  ItemsData::Init(5);
  EXPECT_EQ(ItemsData::Room5.size(), 35u);
}
}  // namespace
