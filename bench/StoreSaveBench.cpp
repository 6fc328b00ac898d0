// Saving the store as the game does on pause and quit: the whole JSON file
// written beside the old one, flushed and renamed over it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/backends/common/FilePreferenceStorage.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"

namespace {
void BM_StoreSave(benchmark::State& state) {
  Statics::ResetAll();
  Log::SetEcho(false);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tidyrush-bench-store";
  std::filesystem::create_directories(dir);
  Preferences::Attach(std::make_unique<FilePreferenceStorage>((dir / "prefs.json").string()));
  // A player's store after some days of play.
  for (const char* key : {"LastLevel", "TUTORIAL", "SoundOn", "MusicOn", "appStartedNumber", "alreadyRated",
                          "LevelReward", "IsrivacyPolicyClicked"})
    Preferences::SetInt(key, 1);
  Preferences::SetString("VremeQuit", "12/23/2026 12:00:00");
  int starts = 0;
  for (auto _ : state) {
    Preferences::SetInt("appStartedNumber", ++starts);
    Preferences::Save();
  }
  Preferences::Detach();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);
}  // namespace
