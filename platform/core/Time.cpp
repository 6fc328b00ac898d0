/*
 * Moves game time and real time forward by one frame, or puts both back to zero.
 */
#include "platform/core/Time.h"

void Time::Advance(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  // Holding leaves timeScale_ untouched, so it applies again on release.
  const double scale = held_ ? 0.0 : timeScale_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  deltaTime_ = static_cast<float>(realSeconds * scale);
  time_ += realSeconds * scale;
  realTime_ += realSeconds;
  ++frameCount_;
}

void Time::Reset() {
  time_ = 0;
  realTime_ = 0;
  deltaTime_ = 0;
  unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  held_ = false;
  frameCount_ = 0;
}
