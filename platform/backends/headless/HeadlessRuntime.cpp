/*
 * Builds a game from the options, with the screen size set before it and the device backend after,
 * and advances it in steps of equal length. A span of seconds becomes a frame count first.
 */
#include "platform/backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "platform/backends/common/DirectoryContentSource.h"
#include "platform/backends/common/FilePreferenceStorage.h"
#include "platform/core/Screen.h"

HeadlessRuntime::HeadlessRuntime(HeadlessOptions options) : options_(std::move(options)), device_(options_.now) {
  Screen::SetSize(options_.width, options_.height, options_.pixelRatio);
  GameRuntimeOptions game;
  if (!options_.contentDir.empty()) game.content = std::make_unique<DirectoryContentSource>(options_.contentDir);
  if (!options_.storeFile.empty()) game.storage = std::make_unique<FilePreferenceStorage>(options_.storeFile);
  game.seed = options_.seed;
  game_ = std::make_unique<GameRuntime>(std::move(game));
  // After the program reset, which forgets any backend.
  Device::SetBackend(&device_);
}

HeadlessRuntime::~HeadlessRuntime() {
  // The game goes while its device backend is still installed.
  game_.reset();
  Device::SetBackend(nullptr);
}

bool HeadlessRuntime::LoadScene(const std::string& name) { return game_->LoadScene(name); }

void HeadlessRuntime::Frames(int count) {
  for (int i = 0; i < count; ++i) game_->Step(frameSeconds());
}

void HeadlessRuntime::Seconds(double seconds) {
  // The small subtraction keeps rounding noise from adding a frame: at 60 frames a second, 0.5 s
  // gives 30 and 0.51 s gives 31.
  Frames(static_cast<int>(std::ceil(seconds * options_.framesPerSecond - 1e-6)));
}
