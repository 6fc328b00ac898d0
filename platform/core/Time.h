#pragma once
// Game time as the frame loop advances it. Game time is real time scaled by
// the time scale, and stands still while the engine holds the game (see
// Engine::Hold); the last frame's real duration is kept beside it.
#include <cstdint>

class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
  static double realtimeAsDouble() { return realTime_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static bool held() { return held_; }
  static std::int64_t frameCount() { return frameCount_; }

  // Frame loop only.
  static void Advance(double realSeconds);
  static void Reset();
  // Engine only.
  static void SetHeld(bool held) { held_ = held; }

 private:
  static inline double time_ = 0;
  static inline double realTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline bool held_ = false;
  static inline std::int64_t frameCount_ = 0;
};
