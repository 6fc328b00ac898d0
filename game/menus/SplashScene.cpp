#include "game/menus/SplashScene.h"

#include <climits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"

TIDY_REGISTER_COMPONENT(SplashScene, t) { t.Routine("FillProgressBar", &SplashScene::FillProgressBar); }

// Saved with the store at the next pause or quit.
void SplashScene::Start() {
  sceneToLoad = "Home";
  SceneObject* bar = SceneObject::Find("ProgressBar");
  progressBar = bar ? bar->GetComponent<Image>() : nullptr;
  if (!progressBar) return;
  // Held at the largest int: counting past it wrapped to a negative count,
  // below the rate prompt's threshold for good.
  const int stored = Preferences::GetInt("appStartedNumber");
  appStartedNumber = !Preferences::HasKey("appStartedNumber") ? 1 : stored == INT_MAX ? stored : stored + 1;
  Preferences::SetInt("appStartedNumber", appStartedNumber);
  StartRoutine("FillProgressBar");
}

// The bar fills at a fixed pace whatever the real loading time.
TimedRoutine SplashScene::FillProgressBar() {
  while (myProgress < 1.0f) {
    myProgress += kProgressStep;
    if (progressBar) progressBar->setFillAmount(myProgress);
    co_await WaitForSeconds(kStepSeconds);
  }
  Engine::Current().LoadScene(sceneToLoad);
}
