#pragma once
// A small room built in code for the item, glow and trail tests: the main
// camera that takes the completion reports, a sound manager whose click and
// error sounds the headless mixer records, the "GLOW" object, drag borders,
// helpers that make anchors and items the way the room does, and a hand that
// touches them through the event system.
//
// The screen is 1920 x 1080: 100 pixels to the world unit, world (0, 0) at
// pixel (960, 540). Points that are multiples of 0.25 map to whole pixels and
// back without rounding, so drops land exactly where a test asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ItemActionType.h"
#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/headless/HeadlessMixer.h"
#include "platform/content/MemoryContentSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "tests/game/interaction/ItemHands.h"

class Item;
class SceneObject;

// Stands in for the room controller on the camera's object.
class TaskReports : public Behaviour {
 public:
  struct Report {
    Vec3 position;
    double time;
  };
  std::vector<Report> reports;
  void TaskCompleted(Vec3 itemPos);
};

class ItemTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kLeftBorder = -8;
  static constexpr float kTopBorder = 4.5f;

  void SetUp() override;
  void TearDown() override;

  // Content the items load by path ("Items/Room1/Door_B").
  void AddTemplate(const std::string& path, const nlohmann::json& root);
  // A plain object the placed forms are made from: a sprite and a collider.
  void AddFormTemplate(const std::string& path);

  static SceneObject* Anchor(const std::string& name, Vec3 at, SceneObject* parent = nullptr);
  // An object as the room makes one from a row: under its start anchor,
  // with a 1 x 1 collider, a sprite renderer and the item behaviour.
  static Item* MakeItem(const std::string& name, ItemActionType action, SceneObject* startAnchor);
  // A collider on the "Trash" layer.
  static SceneObject* Trash(Vec3 at);

  void Frames(int n);
  void Seconds(double s);
  double Now() const;

  int ErrorSounds() const { return mixer->startCount("Sounds/Error"); }
  int ClickSounds() const { return mixer->startCount("Sounds/ToolClick"); }
  const std::vector<TaskReports::Report>& Reports() const { return taskReports->reports; }

  MemoryContentSource* files = nullptr;
  std::unique_ptr<HeadlessMixer> mixer;
  std::unique_ptr<GameRuntime> game;
  std::unique_ptr<ItemHands> hands;
  TaskReports* taskReports = nullptr;
  SceneObject* glow = nullptr;
};
