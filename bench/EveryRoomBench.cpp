// A visit to every room, half a minute of play each, in one fresh game: run
// alone, its process's peak memory is the game's (budget: 80 MB, release
// build), reported as the counter maxRssMB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/BenchGame.h"
#include "game/state/GameData.h"

namespace {
double PeakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // Linux counts kilobytes
}

void BM_EveryRoom(benchmark::State& state) {
  for (auto _ : state) {
    BenchGame game;
    for (int room = 1; room <= GameData::kRoomCount; ++room) {
      if (!game.LoadRoom(room)) return state.SkipWithError("the Room scene could not be loaded");
      game.runtime().Seconds(30);
      Log::Clear();
    }
  }
  state.counters["maxRssMB"] = PeakMemoryMB();
}
BENCHMARK(BM_EveryRoom)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
