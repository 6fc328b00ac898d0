#pragma once
// The first screen: counts the application's starts for the rate prompt,
// fills the progress bar for about a second and loads the home screen. The
// process-wide components live in its scene.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;

class SplashScene : public Behaviour {
 public:
  static constexpr float kProgressStep = 0.05f;
  static constexpr float kStepSeconds = 0.05f;

  void Start() override;

  TimedRoutine FillProgressBar();

 private:
  int appStartedNumber = 0;
  Ref<Image> progressBar;
  float myProgress = 0;
  std::string sceneToLoad;
};
