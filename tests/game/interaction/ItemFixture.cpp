/*
 * Builds a small running game for each test and gives the tests the means to fill and advance it.
 * SetUp starts the runtime on in-memory content, adds the camera, sounds and glow, and steps one
 * frame before the test body begins. The hands and the Frames and Seconds helpers step the same
 * runtime by the same frame length, so touches and waits share one clock. TearDown takes the parts
 * down in the reverse order of their creation.
 */
#include "tests/game/interaction/ItemFixture.h"

#include "game/audio/SoundManager.h"
#include "game/interaction/Glow.h"
#include "game/interaction/Item.h"
#include "game/room/RoomScene.h"
#include "game/state/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/list/Camera.h"
#include "platform/render/list/SpriteRenderer.h"
#include "platform/ui/Image.h"

// Registers the method under its name, so a report can reach it by that string; the name has to
// stay in step with whoever sends it.
TIDY_REGISTER_COMPONENT(TaskReports, t) { t.Operation("TaskCompleted", &TaskReports::TaskCompleted); }

// Stamps the report with the same clock that Now() reads, so a test can subtract the two to
// measure a delay.
void TaskReports::TaskCompleted(Vec3 itemPos) { reports.push_back({itemPos, Time::timeAsDouble()}); }

namespace {
AudioSource* Effect(SceneObject* soundManager, const std::string& name, float length) {
  auto* source = SceneObject::Create(name, soundManager)->AddComponent<AudioSource>();
  // The clip's name is the key that ErrorSounds and ClickSounds count by, so the "Sounds/" prefix
  // has to match theirs.
  source->setClip(std::make_shared<AudioClip>("Sounds/" + name, length));
  return source;
}
}  // namespace

void ItemTest::SetUp() {
  Log::SetEcho(false);
  auto content = std::make_unique<MemoryContentSource>();
  // Taken before ownership moves into the runtime options, so tests can still add templates later.
  // It must not be used once the game is gone.
  files = content.get();
  // Tests look up "Trash" and "Tool1Interact" by name, so both have to be listed here before the
  // runtime receives the content.
  files->Add("settings.json", nlohmann::json{{"physicsLayers", {"Default", "Tool1Interact", "Trash"}},
                                             {"sortingLayers", {"Default", "HINT", "TOOL", "MOVE", "UI"}}}
                                  .dump());
  mixer = std::make_unique<HeadlessMixer>();
  GameRuntimeOptions options;
  options.content = std::move(content);
  game = std::make_unique<GameRuntime>(std::move(options));
  Screen::SetSize(1920, 1080);
  // Drops what start-up logged, so a later Log::Contains finds lines from the test itself.
  Log::Clear();
  // The callback reads `game` through the fixture at each call, so the hands can't step once the
  // game is reset.
  hands = std::make_unique<ItemHands>([this] { game->Step(kFrame); }, kFrame);

  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  taskReports = camera->AddComponent<TaskReports>();

  SceneObject* sound = SceneObject::Create("SoundManager");
  auto* manager = sound->AddComponent<SoundManager>();
  // Shorter than a frame, so every request is heard on its own.
  manager->toolClick = Effect(sound, "ToolClick", 0.01f);
  manager->error = Effect(sound, "Error", 0.01f);

  glow = SceneObject::Create("GLOW");
  glow->AddComponent<Image>();
  glow->AddComponent<Glow>();

  // A room in play.
  RoomScene::bPause = false;
  Item::LeftBorder = kLeftBorder;
  Item::TopBorder = kTopBorder;
  // High enough that a test with a report or two doesn't finish the last task, which would pause
  // the room.
  GameData::TotalTasks = 24;
  Frames(1);
}

void ItemTest::TearDown() {
  // The hands go first because they hold a callback into the game.
  hands.reset();
  game.reset();
  mixer.reset();
}

// The path comes without an extension, as items name it; ".json" is added here.
void ItemTest::AddTemplate(const std::string& path, const nlohmann::json& root) {
  files->Add(path + ".json", root.dump());
}

// The form gets a collider and an Item of its own, so tests can check that both are disabled once
// it is placed.
void ItemTest::AddFormTemplate(const std::string& path) {
  AddTemplate(path, {{"components",
                      {{{"type", "SpriteRenderer"}},
                       {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                       {{"type", "Item"}, {"itemActionType", 1}}}}});
}

SceneObject* ItemTest::Anchor(const std::string& name, Vec3 at, SceneObject* parent) {
  SceneObject* anchor = SceneObject::Create(name, parent);
  anchor->setTag("ANCHOR");
  anchor->setPosition(at);
  return anchor;
}

// The object isn't moved after it is created under the anchor, so StartPosition is the place it
// rests at now. No frame is stepped here; the caller does that before touching the item.
Item* ItemTest::MakeItem(const std::string& name, ItemActionType action, SceneObject* startAnchor) {
  SceneObject* o = SceneObject::Create(name, startAnchor);
  o->AddComponent<SpriteRenderer>();
  o->AddComponent<BoxCollider2D>()->setSize({1, 1});
  auto* item = o->AddComponent<Item>();
  item->itemActionType = action;
  item->StartPosition = o->position();
  return item;
}

SceneObject* ItemTest::Trash(Vec3 at) {
  SceneObject* trash = SceneObject::Create("Trash");
  trash->setLayer(Layers::NameToLayer("Trash"));
  trash->setPosition(at);
  trash->AddComponent<BoxCollider2D>()->setSize({1, 1});
  return trash;
}

void ItemTest::Frames(int n) {
  for (int i = 0; i < n; ++i) game->Step(kFrame);
}

// Rounds to the nearest frame, since the cast alone would cut a quotient just under a whole number
// down by one: 0.45 s gives 27 frames and 1.25 s gives 75.
void ItemTest::Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

double ItemTest::Now() const { return Time::timeAsDouble(); }
