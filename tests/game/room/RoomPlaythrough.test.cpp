#include <vector>

#include "apps/bot/AutoPlayer.h"
#include "game/state/GameData.h"
#include "tests/game/room/RoomFixture.h"

namespace {
// The whole game played by the bot with touches only, from a new player's
// splash screen through room 1's tutorial to room 8's final popup, on a phone
// held sideways and on a 16:9 screen: each object reachable, each place free,
// nothing of the interface in the way.
class RoomPlaythroughTest : public RoomFixture {};

TEST_F(RoomPlaythroughTest, TheBotWinsEveryRoomFromTheSplashScreenOnAPhoneAndOnAWideScreen) {
  HeadlessOptions phone = DefaultOptions();
  phone.width = 2532;
  phone.height = 1170;
  phone.pixelRatio = 3;
  for (const HeadlessOptions& screen : {phone, DefaultOptions()}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    Boot(screen);
    ASSERT_TRUE(Load("Splash"));
    AutoPlayer bot(runtime->engine(), [this] { Frames(1); }, runtime->frameSeconds(), 7);
    ASSERT_TRUE(bot.PlayToMap()) << bot.problem();

    std::vector<int> tidiedRooms;
    bot.BeforeLastTask([&](int room) {
      tidiedRooms.push_back(room);
      EXPECT_EQ(GameData::CompletedTasks, GameData::TotalTasks - 1) << "room " << room;
    });
    for (int room = 1; room <= 8; ++room) {
      const RoomResult result = bot.PlayRoom(room);
      EXPECT_TRUE(result.won) << result.problem;
      EXPECT_EQ(result.room, room);
      EXPECT_EQ(result.completed, result.total) << "room " << room;
      EXPECT_GT(result.secondsLeft, 0) << "room " << room;
      if (!result.won) break;
    }
    EXPECT_EQ(tidiedRooms, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Static("GameData.TutorialShown"), 1) << "room 1 was played through its tutorial";
    EXPECT_TRUE(IsOpen("PopUpWIN"));
    EXPECT_EQ(Problems(), std::vector<std::string>{});
  }
}
}  // namespace
