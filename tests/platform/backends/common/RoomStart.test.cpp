/*
 * Calls RoomStart::SceneFor with good and bad room arguments and checks the scene name it returns,
 * the static RoomScene::selectedRoom and the log. The log and the selected room outlive a call, so
 * each pass clears the log first, and the refusal pass also presets the room.
 */
#include "platform/backends/common/RoomStart.h"

#include <gtest/gtest.h>

#include "game/room/RoomScene.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
// ?room=N and --room N: a room the game has is entered, anything else opens the map with one line.
TEST(RoomStartTest, OnlyARoomOfTheGameIsEnteredAndAnyOtherOpensTheMapWithOneErrorLine) {
  Statics::ResetAll();
  Log::SetEcho(false);
  for (const char* room : {"1", "8"}) {
    Log::Clear();
    EXPECT_EQ(RoomStart::SceneFor(std::string("?room=") + room, room), "Room");
    EXPECT_EQ(RoomScene::selectedRoom, std::stoi(room));
    EXPECT_TRUE(Log::Lines().empty());
  }
  for (const char* room : {"0", "-1", "9", "three", ""}) {
    SCOPED_TRACE(room);
    Log::Clear();
    // 4 is a valid room that no refused input spells, so a stray write of 0, 1 or a clamped 8
    // would show.
    RoomScene::selectedRoom = 4;
    EXPECT_EQ(RoomStart::SceneFor(std::string("?room=") + room, room), "Map");
    EXPECT_EQ(RoomScene::selectedRoom, 4) << "the room chosen before stays";
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].channel, LogChannel::Error);
    EXPECT_EQ(Log::Lines()[0].text, std::string("?room=") + room + " is refused ('" + room +
                                        "' is not a value for RoomScene.selectedRoom, which takes 1 to 8);"
                                        " opening the map");
  }
}
}  // namespace
