// Turning the benchmark room's render list (BenchRoom.h) into the GL
// renderer's vertices and batches, glyphs included; each batch is one draw
// call, and the room must take no more than 8.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "bench/BenchRoom.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Statics.h"
#include "platform/render/gl/Font.h"
#include "platform/render/gl/FontMeasurer.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/RenderBatcher.h"
#include "platform/render/list/RenderList.h"
#include "platform/render/list/RenderListBuilder.h"

namespace {
void BM_RenderBatch(benchmark::State& state) {
  Statics::ResetAll();
  Log::SetEcho(false);
  Screen::SetSize(2532, 1170, 3);
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  const std::unique_ptr<Font> font = Font::Load(std::string(std::istreambuf_iterator<char>(in), {}));
  if (!font) return state.SkipWithError("no DejaVu Sans to draw the labels with");
  GlyphAtlas glyphs(*font);
  const FontMeasurer measurer(*font);
  TextMeasurer::Use(&measurer);
  Engine engine;
  BuildBenchRoom();
  RenderList list;
  RenderListBuilder().Build(list);
  RenderBatcher batcher;
  for (auto _ : state) {
    batcher.Build(list, &glyphs, 1);
    benchmark::DoNotOptimize(batcher.vertices().data());
  }
  state.counters["drawCalls"] = static_cast<double>(batcher.batches().size());
  state.counters["vertices"] = static_cast<double>(batcher.vertices().size());
  TextMeasurer::Use(nullptr);
}
BENCHMARK(BM_RenderBatch)->Unit(benchmark::kMicrosecond);
}  // namespace
