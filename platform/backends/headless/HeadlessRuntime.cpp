#include "platform/backends/headless/HeadlessRuntime.h"

#include <cmath>

#include "platform/backends/common/FilePreferenceStorage.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Statics.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/prefs/Preferences.h"

HeadlessRuntime::HeadlessRuntime(HeadlessOptions options) : options_(std::move(options)), device_(options_.now) {
  Statics::ResetAll();
  Random::Seed(options_.seed);
  Screen::SetSize(options_.width, options_.height, options_.pixelRatio);
  Device::SetBackend(&device_);
  if (options_.storeFile.empty())
    Preferences::Attach(std::make_unique<MemoryPreferenceStorage>());
  else
    Preferences::Attach(std::make_unique<FilePreferenceStorage>(options_.storeFile));
  engine_ = std::make_unique<Engine>();
  StartupHooks::RunAll();
}

HeadlessRuntime::~HeadlessRuntime() {
  engine_.reset();
  Preferences::Detach();
  Device::SetBackend(nullptr);
}

bool HeadlessRuntime::LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }

void HeadlessRuntime::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Step(frameSeconds());
}

void HeadlessRuntime::Seconds(double seconds) {
  Frames(static_cast<int>(std::ceil(seconds * options_.framesPerSecond - 1e-6)));
}
