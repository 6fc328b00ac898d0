/*
 * Ties the engine, an in-memory file source and a resource store together for the content tests. A
 * test writes JSON with Add or AddScene, loads it through the engine or the store, then looks at
 * the components and at Errors.
 */
#pragma once
// Content tests: a running engine with an in-memory content folder whose
// scenes load through the engine, and two small components that take every
// kind of field content can set.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/MemoryContentSource.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/SceneContent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/render/Sprite.h"
#include "tests/support/EngineTest.h"

// The values skip 1, so position and value differ: Busy is second in the list but equals 2.
enum class ProbeMood { Calm = 0, Busy = 2 };

class ContentPeer : public Behaviour {
 public:
  int value = 0;
  // Keeps the arguments in call order, so a test can check how often and with what a binding
  // called.
  std::vector<int> poked;
  void Poke(int v) { poked.push_back(v); }
};

class ContentProbe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  std::vector<int> steps;
  ProbeMood mood = ProbeMood::Calm;
  Ref<SceneObject> target;
  Ref<ContentPeer> peer;
  std::vector<Ref<SceneObject>> targets;
  SpriteRef picture;
  std::vector<Binding> onClick;

  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = v; ++volumeSets; }
  int volumeSets = 0;

  // What the fields held when the engine woke the component.
  void Awake() override;
  std::string labelAtAwake;
  ContentPeer* peerAtAwake = nullptr;
  std::vector<std::string> scenesLoaded;
  void OnSceneLoaded(const std::string& scene) override { scenesLoaded.push_back(scene); }

  // Shared by all probes and not tied to an object, so it can still be read after a refused scene
  // is gone; SetUp has to zero it.
  static inline int awakes = 0;

 private:
  float volume_ = 0;
};

class ContentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ContentProbe::awakes = 0;
    store = std::make_unique<ResourceStore>(files);
    // Comes last, since it needs both a running engine and a finished store.
    SceneContent::Install(*engine, *store);
  }
  void TearDown() override {
    // The engine was given a reference to the store, so it is shut down before the store is
    // released.
    EngineTest::TearDown();
    store.reset();
  }

  void Add(const std::string& file, const nlohmann::json& doc) { files.Add(file, doc.dump()); }
  void AddScene(const std::string& name, nlohmann::json objects) {
    Add("Scenes/" + name + ".json", {{"objects", std::move(objects)}});
  }
  // Leaves out warnings and other channels, so tests can compare the complete list in logging
  // order.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines())
      if (line.channel == LogChannel::Error) out.push_back(line.text);
    return out;
  }

  // Declared before the store that refers to it, so it is destroyed after it. Its contents also
  // survive a TearDown and SetUp within one test.
  MemoryContentSource files;
  std::unique_ptr<ResourceStore> store;
};
