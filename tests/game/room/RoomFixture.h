#pragma once
// Scenario tests in a room: the real content, headless, entered the way the
// map enters it.
#include <string>
#include <vector>

#include "game/room/RoomScene.h"
#include "tests/support/GameHarness.h"

class RoomFixture : public GameHarness {
 protected:
  // A fresh program in room `room`, after its first frame.
  void Enter(int room, HeadlessOptions options = DefaultOptions()) {
    Boot(std::move(options));
    Reenter(room);
  }
  // The same program, entering `room` next.
  void Reenter(int room) {
    RoomScene::selectedRoom = room;
    ASSERT_TRUE(Load("Room"));
    Frames(1);
  }
  // Warnings and errors logged so far.
  static std::vector<std::string> Problems() {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines())
      if (line.channel != LogChannel::Info) out.push_back(line.text);
    return out;
  }
  SceneObject* Camera() { return Find("Main Camera"); }
  void Report(Vec3 where = {0, 0, 0}) { Camera()->SendMessage("TaskCompleted", where); }
};
