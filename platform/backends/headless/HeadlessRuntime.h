#pragma once
// A whole game without a window: a fresh program state, the engine on a
// fixed-step clock, the content folder, a store (a file or memory) and an
// injectable date. Tests, the simulator and the benchmarks drive it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/headless/HeadlessDevice.h"
#include "platform/backends/headless/HeadlessMixer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/input/InputDriver.h"

struct HeadlessOptions {
  std::string contentDir;  // empty: no content; tests build their objects in code
  std::string storeFile;   // empty: the store lives in memory
  std::uint64_t seed = 1;
  int width = 1920;
  int height = 1080;
  float pixelRatio = 1;
  DateTime now{2026, 1, 1, 12, 0, 0};
  double framesPerSecond = 60;
};

class HeadlessRuntime {
 public:
  explicit HeadlessRuntime(HeadlessOptions options);
  ~HeadlessRuntime();

  Engine& engine() { return game_->engine(); }
  GameRuntime& game() { return *game_; }
  HeadlessDevice& device() { return device_; }
  HeadlessMixer& mixer() { return mixer_; }
  // Touches and the back key, stepping this runtime's frames.
  InputDriver& input() { return input_; }
  const HeadlessOptions& options() const { return options_; }

  bool LoadScene(const std::string& name);
  void Frames(int count);
  // Whole frames covering at least this much time.
  void Seconds(double seconds);
  double frameSeconds() const { return 1.0 / options_.framesPerSecond; }

 private:
  HeadlessOptions options_;
  HeadlessDevice device_;
  HeadlessMixer mixer_;
  std::unique_ptr<GameRuntime> game_;
  InputDriver input_{[this] { Frames(1); }, frameSeconds()};
};
