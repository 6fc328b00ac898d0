#pragma once
// The real game headless, as the game benchmarks run it: the repository's
// content on a landscape phone's screen (2532 x 1170 device pixels, ratio 3),
// with the tutorial already seen so every room is entered as it is played.
#include <string>

#include "game/room/RoomScene.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

inline HeadlessOptions BenchGameOptions() {
  HeadlessOptions options;
  options.contentDir = std::string(TIDY_SOURCE_DIR) + "/content";
  options.width = 2532;
  options.height = 1170;
  options.pixelRatio = 3;
  return options;
}

class BenchGame {
 public:
  BenchGame() : runtime_(BenchGameOptions()) {
    Log::SetEcho(false);
    Preferences::SetInt("TUTORIAL", 1);
  }
  HeadlessRuntime& runtime() { return runtime_; }

  // The Room scene loaded for `room`; its first frame builds the room.
  bool LoadRoom(int room) {
    RoomScene::selectedRoom = room;
    return runtime_.LoadScene("Room");
  }

 private:
  HeadlessRuntime runtime_;
};
