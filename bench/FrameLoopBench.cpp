// The frame loop's own cost: 2,000 objects with one Update each and 500
// routines waiting on game time. Budget: 0.5 ms a frame (release build).
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

namespace {
class Spinner : public Behaviour {
 public:
  void Update() override { angle += 0.5f; }
  TimedRoutine Sleep() { co_await WaitForSeconds(1e6f); }
  float angle = 0;
};
TIDY_REGISTER_COMPONENT(Spinner, t) { t.Routine("Sleep", &Spinner::Sleep); }

void BM_FrameLoop(benchmark::State& state) {
  Statics::ResetAll();
  Log::SetEcho(false);
  Engine engine;
  for (int i = 0; i < 2000; ++i) {
    auto* s = SceneObject::Create("Spinner" + std::to_string(i))->AddComponent<Spinner>();
    if (i < 500) s->StartRoutine("Sleep");
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["routines"] = static_cast<double>(engine.routines().Count());
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

