// Building the render list for the benchmark room (BenchRoom.h).
// Budget: 0.2 ms a frame (release build).
#include <benchmark/benchmark.h>

#include "bench/BenchRoom.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/RenderListBuilder.h"

namespace {
void BM_RenderList(benchmark::State& state) {
  Statics::ResetAll();
  Log::SetEcho(false);
  Screen::SetSize(2532, 1170, 3);
  // The engine must exist before the room is built, as the objects are created in it.
  Engine engine;
  BuildBenchRoom();
  RenderList list;
  RenderListBuilder builder;
  // An untimed first build keeps one-time costs out of the loop, which then reuses the same list
  // and builder.
  builder.Build(list);
  for (auto _ : state) {
    builder.Build(list);
    benchmark::DoNotOptimize(list.quads().data());
  }
  // Counts from the last build; the scene does not change between builds.
  state.counters["quads"] = static_cast<double>(list.quads().size());
  state.counters["texts"] = static_cast<double>(list.texts().size());
  state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_RenderList)->Unit(benchmark::kMicrosecond);
}  // namespace
