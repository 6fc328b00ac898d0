#pragma once
// The game as every backend runs it: a fresh program state, the engine with
// its systems (input, animation, drawing), the content and its settings, the
// store, and the startup hooks. A backend adds its clock, window, sound and
// device around it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/prefs/PreferenceStorage.h"
#include "platform/render/list/RenderSystem.h"

struct GameRuntimeOptions {
  std::unique_ptr<ContentSource> content;      // null: no content (tests build objects in code)
  std::unique_ptr<PreferenceStorage> storage;  // null: the store lives in memory
  std::uint64_t seed = 1;
};

class GameRuntime {
 public:
  explicit GameRuntime(GameRuntimeOptions options);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  Engine& engine() { return *engine_; }
  ResourceStore& resources() { return *resources_; }
  RenderSystem& renderer() { return render_; }

  bool LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }
  void Step(double realSeconds) { engine_->Step(realSeconds); }

 private:
  std::unique_ptr<ContentSource> content_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ResourceStore> resources_;
  EventSystem input_;
  AnimationSystem animation_;
  RenderSystem render_;
};
