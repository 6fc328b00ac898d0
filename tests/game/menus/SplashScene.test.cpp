/*
 * Checks what the splash screen does on the way to the home screen: it fills its bar step by step,
 * counts the start in the store, and creates the components that live as long as the process. The
 * first two tests boot and load the splash scene themselves, because StartGame would run past the
 * frames they look at. The last one plays on through the other scenes and compares the live
 * components with those found at the start.
 */
#include "game/menus/SplashScene.h"

#include <climits>
#include <functional>

#include "game/audio/SoundManager.h"
#include "game/menus/EscapeButtonManager.h"
#include "game/services/AdsManager.h"
#include "game/services/BeaconManager.h"
#include "game/services/BeaconRemoteConfig.h"
#include "game/state/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "tests/game/menus/ScreenFixture.h"

namespace {
class SplashTest : public ScreenTest {
 protected:
  // Searches the whole scene tree, inactive objects included, and finds at most one T per object.
  // Objects being destroyed are left out, so a duplicate that is already on its way out does not
  // count.
  template <class T>
  static std::vector<T*> AllOf() {
    std::vector<T*> found;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
      if (o.isBeingDestroyed()) return;
      if (T* c = o.GetComponent<T>()) found.push_back(c);
      for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : Engine::Current().roots()) visit(*root);
    return found;
  }
};

TEST_F(SplashTest, TheBarFillsInTwentyStepsAndTheHomeScreenLoadsOnTheTwentyFirst) {
  Boot(PhoneOptions());
  Load("Splash");
  Image* bar = Get<Image>("Canvas/ProgressBack/ProgressBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->type(), Image::Type::Filled);
  EXPECT_EQ(bar->fillAmount(), 0.0f);

  std::vector<float> steps;
  int frames = 0;
  // The limit of 120 frames ends the loop if the home screen never comes. The bar belongs to the
  // splash scene, so the scene is checked first each time, before the pointer is used. At 60
  // frames a second a step takes 3 frames: the first falls on frame 1, the 21st on frame 1 + 20 *
  // 3 = 61.
  while (scene() == "Splash" && frames < 120) {
    Frames(1);
    ++frames;
    if (scene() == "Splash" && bar->fillAmount() != (steps.empty() ? 0.0f : steps.back()))
      steps.push_back(bar->fillAmount());
  }
  ASSERT_EQ(steps.size(), 20u);
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 0.05f * (i + 1), 1e-5f) << "step " << i + 1;
  EXPECT_EQ(steps.back(), 1.0f);
  // A step every 0.05 s from the first frame on: the 21st, one second later, loads the home screen.
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(scene(), "Home");
}

// At the largest int the count holds (it wrapped negative and the rate
// prompt, which waits for more than five starts, never came back).
TEST_F(SplashTest, EveryStartAddsOneToTheStoredStartCount) {
  // Here -1 means that no count is stored, and the first start then counts 1. That case has to
  // stay first: the store file is not removed between cases, so a later one would find the
  // previous count. INT_MAX stays as it is instead of overflowing.
  for (auto [stored, counted] : {std::pair{-1, 1}, {0, 1}, {5, 6}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}}) {
    Boot(PhoneOptions());
    if (stored >= 0) Preferences::SetInt("appStartedNumber", stored);
    Load("Splash");
    Frames(1);
    // The default of -1 tells a missing key from a real count.
    EXPECT_EQ(Preferences::GetInt("appStartedNumber", -1), counted) << "stored " << stored;
  }
}

TEST_F(SplashTest, TheProcessWideComponentsAreMadeOnceAndOutliveEveryScene) {
  StartGame();
  // These pointers serve as identities for the comparisons after each scene change.
  SoundManager* sound = SoundManager::Instance();
  AdsManager* ads = AdsManager::Instance();
  BeaconManager* beacon = BeaconManager::Ins.get();
  BeaconRemoteConfig* remote = BeaconRemoteConfig::Ins.get();
  EscapeButtonManager* escape = EscapeButtonManager::instance.get();
  ASSERT_TRUE(sound && ads && beacon && remote && escape);
  ASSERT_EQ(AllOf<GlobalVariables>().size(), 1u);
  GlobalVariables* globals = AllOf<GlobalVariables>().front();
  EXPECT_EQ(GlobalVariables::applicationID, "com.tidyrush.game");
  EXPECT_FALSE(GlobalVariables::firstTimeMainScene);

  ASSERT_TRUE(Tap("BtnPlay"));
  EXPECT_TRUE(GlobalVariables::firstTimeMainScene);
  // Map and Home come up after other scenes, so a scene that made its own copy on loading would
  // show here.
  for (const char* next : {"Map", "Room", "Map", "Home"}) {
    if (scene() != next) Load(next);
    Frames(2);
    ASSERT_EQ(scene(), next);
    // Comparing with a one-element list checks two things at once: there is no second copy, and
    // the one found is still the object from the start.
    EXPECT_EQ(AllOf<SoundManager>(), std::vector<SoundManager*>{sound}) << next;
    EXPECT_EQ(AllOf<AdsManager>(), std::vector<AdsManager*>{ads}) << next;
    EXPECT_EQ(AllOf<BeaconManager>(), std::vector<BeaconManager*>{beacon}) << next;
    EXPECT_EQ(AllOf<BeaconRemoteConfig>(), std::vector<BeaconRemoteConfig*>{remote}) << next;
    EXPECT_EQ(AllOf<EscapeButtonManager>(), std::vector<EscapeButtonManager*>{escape}) << next;
    EXPECT_EQ(AllOf<GlobalVariables>(), std::vector<GlobalVariables*>{globals}) << next;
  }
}
}  // namespace
