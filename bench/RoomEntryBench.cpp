// Entering each room: the Room scene's first frame, in which the controller
// builds the room from its catalogue (picture, tools, one object per row and
// its hint image) and drops the other rooms' anchors. Budget: 1 ms a room
// (release build). Loading each scene's content tree is measured on its own.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "game/state/GameData.h"

namespace {
void BM_RoomEntry(benchmark::State& state) {
  const int room = static_cast<int>(state.range(0));
  BenchGame game;
  for (auto _ : state) {
    state.PauseTiming();
    const bool loaded = game.LoadRoom(room);
    Log::Clear();
    state.ResumeTiming();
    if (!loaded) return state.SkipWithError("the Room scene could not be loaded");
    game.runtime().Frames(1);
  }
  state.counters["tasks"] = GameData::TotalTasks;
}
BENCHMARK(BM_RoomEntry)->DenseRange(1, GameData::kRoomCount)->Unit(benchmark::kMillisecond);

void BM_SceneLoad(benchmark::State& state, const char* scene) {
  BenchGame game;
  RoomScene::selectedRoom = GameData::kRoomCount;
  if (!game.runtime().LoadScene(scene)) return state.SkipWithError("the scene could not be loaded");
  for (auto _ : state) {
    game.runtime().LoadScene(scene);
    state.PauseTiming();
    game.runtime().Frames(1);
    Log::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_SceneLoad, Splash, "Splash")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Home, "Home")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Map, "Map")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Room, "Room")->Unit(benchmark::kMillisecond);
}  // namespace
