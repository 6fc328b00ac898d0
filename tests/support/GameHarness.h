#pragma once
// Boots the real game headless on the repo's content for scenario tests:
// a fresh program per test, scenes by name, frames or seconds of game time,
// real touches at screen points or objects, and every static and log line
// readable.
//
//   class RoomTest : public GameHarness {};
//   TEST_F(RoomTest, ...) { Boot(); Load("Room"); Seconds(2); Tap("Canvas/Hint"); ... }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backends/common/StateDump.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"

class GameHarness : public ::testing::Test {
 protected:
  static HeadlessOptions DefaultOptions() {
    HeadlessOptions options;
    options.contentDir = std::string(TIDY_SOURCE_DIR) + "/content";
    return options;
  }

  // Starts the program; call again to restart it (the store is kept only in a file).
  void Boot(HeadlessOptions options = DefaultOptions()) {
    runtime.reset();
    Log::SetEcho(false);
    Log::Clear();
    runtime = std::make_unique<HeadlessRuntime>(std::move(options));
  }
  void TearDown() override { runtime.reset(); }

  bool Load(const std::string& scene) { return runtime->LoadScene(scene); }
  void Frames(int n) { runtime->Frames(n); }
  void Seconds(double s) { runtime->Seconds(s); }

  // Active objects as the game finds them; Any() also sees inactive ones.
  SceneObject* Find(const std::string& path) { return SceneObject::Find(path); }
  SceneObject* Any(const std::string& path) { return StateDump::FindByPath(path); }
  template <class T>
  T* Get(const std::string& path) {
    SceneObject* o = Any(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  InputDriver& input() { return runtime->input(); }
  bool Tap(const std::string& path) { return input().Tap(path); }
  void Tap(Vec2 screenPx) { input().Tap(screenPx); }
  bool Drag(const std::string& from, const std::string& to, double seconds = 0.5) {
    return input().Drag(from, to, seconds);
  }
  void Drag(Vec2 from, Vec2 to, double seconds = 0.5) { input().Drag(from, to, seconds); }
  void Back() { input().Back(); }

  nlohmann::json Static(const std::string& name) { return Statics::Read(name).value_or(nullptr); }
  static bool LogHas(const std::string& text) { return Log::Contains(text); }

  std::unique_ptr<HeadlessRuntime> runtime;
};
