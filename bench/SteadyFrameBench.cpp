// One frame of play in the fullest room once its entry pause is over, every
// object on screen: updates, routines, animation, particles and the render
// list. Budget: 0.3 ms a frame (release build).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "game/state/GameData.h"
#include "platform/render/list/RenderList.h"

namespace {
void BM_SteadyFrame(benchmark::State& state) {
  BenchGame game;
  if (!game.LoadRoom(GameData::kRoomCount)) return state.SkipWithError("the Room scene could not be loaded");
  game.runtime().Seconds(2.5);
  const int fullTime = GameData::TimeLeft;
  for (auto _ : state) {
    // The countdown must not run out into the level-failed popup mid-measurement.
    GameData::TimeLeft = fullTime;
    game.runtime().Frames(1);
  }
  Log::Clear();
  const RenderList& list = game.runtime().game().renderer().list();
  state.counters["quads"] = static_cast<double>(list.quads().size());
  state.counters["texts"] = static_cast<double>(list.texts().size());
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
