// Entering the largest room: the controller's entry (picture, tools, 39
// objects and their hint images from the templates, the other rooms' anchor
// groups dropped) within the room's first frame. Budget: 2 ms (release
// build). The scene load before it is measured on its own for comparison.
#include <benchmark/benchmark.h>

#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"

namespace {
constexpr int kLargestRoom = 8;

HeadlessOptions RoomOptions() {
  HeadlessOptions options;
  options.contentDir = std::string(TIDY_SOURCE_DIR) + "/content";
  options.width = 2532;
  options.height = 1170;
  options.pixelRatio = 3;
  return options;
}

void BM_RoomEntry(benchmark::State& state) {
  Log::SetEcho(false);
  HeadlessRuntime runtime(RoomOptions());
  for (auto _ : state) {
    state.PauseTiming();
    RoomScene::selectedRoom = kLargestRoom;
    runtime.LoadScene("Room");
    Log::Clear();
    state.ResumeTiming();
    runtime.Frames(1);
  }
  state.counters["tasks"] = GameData::TotalTasks;
}
BENCHMARK(BM_RoomEntry)->Unit(benchmark::kMillisecond);

void BM_RoomSceneLoad(benchmark::State& state) {
  Log::SetEcho(false);
  HeadlessRuntime runtime(RoomOptions());
  for (auto _ : state) {
    RoomScene::selectedRoom = kLargestRoom;
    runtime.LoadScene("Room");
    state.PauseTiming();
    runtime.Frames(1);
    Log::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomSceneLoad)->Unit(benchmark::kMillisecond);
}  // namespace
