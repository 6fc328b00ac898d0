/*
 * Steps the game and real clocks one frame at a time.
 */
#include "platform/core/Time.h"

void Time::Advance(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(realSeconds * timeScale_);
  // Summed in double, not from the float delta, to limit rounding drift.
  time_ += realSeconds * timeScale_;
  realTime_ += realSeconds;
  ++frameCount_;
}

void Time::Reset() {
  time_ = 0;
  realTime_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
}
