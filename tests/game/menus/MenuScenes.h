#pragma once
// Small "Splash", "Home", "Map" and "Room" scenes for the popup and back-key
// tests, over the game's real content (popup templates and their animation,
// the sound manager and back-key manager prefabs). Every screen has the main
// camera with the screen controller and a recorder of back actions, and a
// "Canvas" with the popup manager, the popups "PopUpA", "PopUpB",
// "PopUpRate", "PopUpPrivacy", "PopUpAreYouSure", "PopUpMessage", an object
// "NoMenu" without a Menu, and "BlockAll".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/common/GameRuntime.h"
#include "platform/backends/headless/HeadlessMixer.h"
#include "platform/core/Behaviour.h"
#include "platform/input/InputDriver.h"

class EscapeButtonManager;
class InputBlocker;
class MenuManager;
class MemoryPreferenceStorage;
class SceneObject;

// The screen controllers' back actions, recorded; the exit and back actions
// open the confirmation as the screens do.
class BackActions : public Behaviour {
 public:
  static inline std::vector<std::string> calls;
  void HomeBackClick();
  void BackClick();
  void btnPauseClick() { calls.push_back("btnPauseClick"); }
  void btnCloseMoreAppsClick() { calls.push_back("btnCloseMoreAppsClick"); }
};

class MenuSceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  // Boots into "Splash" (where the process-wide managers live) and loads `scene`.
  void StartIn(const std::string& scene);
  void Load(const std::string& scene);
  void Frames(int n);
  void Seconds(double s);
  void Back() { input->Back(); }

  static SceneObject* PopUp(const std::string& name);
  static MenuManager& Manager();
  static InputBlocker& Blocker();
  static EscapeButtonManager& Escape();
  static const std::vector<std::string>& Stack();

  std::unique_ptr<HeadlessMixer> mixer;
  MemoryPreferenceStorage* storage = nullptr;
  std::unique_ptr<GameRuntime> game;
  std::unique_ptr<InputDriver> input;
};
