#pragma once
// The game's own screens on a landscape phone (844 x 390 at pixel ratio 3),
// started at the splash screen like a player starts it, with the store in a
// file so a restart keeps what the game saved.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/menus/EscapeButtonManager.h"
#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "tests/support/GameHarness.h"

// Whether the player has answered the privacy prompt on an earlier start.
enum class Privacy { Answered, Unanswered };

class ScreenTest : public GameHarness {
 protected:
  static constexpr int kWidth = 2532;
  static constexpr int kHeight = 1170;
  static constexpr float kPixelRatio = 3;
  // The splash screen's second, and the home screen's first popup opened.
  static constexpr double kToHome = 1.5;

  void SetUp() override {
    storeFile = testing::TempDir() + "screens-" + testing::UnitTest::GetInstance()->current_test_info()->name() +
                "-" + std::to_string(::getpid()) + ".json";
    std::remove(storeFile.c_str());
  }
  // Table cases start on a phone that has never run the game.
  void NewPhone() {
    runtime.reset();
    std::remove(storeFile.c_str());
  }
  void TearDown() override {
    GameHarness::TearDown();
    std::remove(storeFile.c_str());
    std::remove((storeFile + ".lock").c_str());
  }

  HeadlessOptions PhoneOptions() const {
    HeadlessOptions options = DefaultOptions();
    options.width = kWidth;
    options.height = kHeight;
    options.pixelRatio = kPixelRatio;
    options.storeFile = storeFile;
    options.now = today;
    return options;
  }

  // A start of the program, played through the splash screen to the home screen;
  // `stored` writes what earlier runs left in the store.
  void StartGame(Privacy privacy = Privacy::Answered, const std::function<void()>& stored = {}) {
    Boot(PhoneOptions());
    if (privacy == Privacy::Answered) CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
    if (stored) stored();
    Load("Splash");
    Seconds(kToHome);
  }
  // The player leaves (the store is saved, as when a phone's app is closed) and starts again.
  void Restart(Privacy privacy = Privacy::Unanswered) {
    runtime->engine().ApplicationQuit();
    StartGame(privacy);
  }

  std::string scene() const { return runtime->engine().sceneName(); }
  bool IsOpen(const std::string& popUp) {
    SceneObject* o = Any("Canvas/PopUps/" + popUp);
    return o && o->activeSelf();
  }
  static std::vector<std::string> Stack() { return EscapeButtonManager::EscapeButonFunctionStack; }
  int clicks() const { return runtime->mixer().startCount("Sounds/ButtonClick"); }
  const std::vector<std::string>& openedUrls() const { return runtime->device().openedUrls(); }

  std::string storeFile;
  DateTime today = HeadlessOptions().now;
};
