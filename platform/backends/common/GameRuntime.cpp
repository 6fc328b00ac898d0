/*
 * Builds the game's state in a fixed order, from the statics and the store through content, engine
 * and systems to the startup hooks, which run last so that they find all of it in place.
 */
#include "platform/backends/common/GameRuntime.h"

#include "platform/content/GameSettings.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/content/SceneContent.h"
#include "platform/core/Random.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Statics.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/prefs/Preferences.h"

GameRuntime::GameRuntime(GameRuntimeOptions options) : content_(std::move(options.content)) {
  Statics::ResetAll();
  Random::Seed(options.seed);
  Preferences::Attach(options.storage ? std::move(options.storage) : std::make_unique<MemoryPreferenceStorage>());
  // The resource store is built on a reference to the source, so there has to be one.
  if (!content_) content_ = std::make_unique<MemoryContentSource>();
  engine_ = std::make_unique<Engine>();
  resources_ = std::make_unique<ResourceStore>(*content_);
  if (content_->ReadText(GameSettings::kFile)) GameSettings::Load(*resources_);
  SceneContent::Install(*engine_, *resources_);
  engine_->AddSystem(&input_);
  engine_->AddSystem(&animation_);
  engine_->AddSystem(&render_);
  StartupHooks::RunAll();
}

GameRuntime::~GameRuntime() {
  // The engine goes first, while the resources, systems and preferences its objects may use still
  // exist.
  engine_.reset();
  resources_.reset();
  Preferences::Detach();
}
