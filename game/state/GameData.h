#pragma once
// The game's shared progress: which room is played, how far the rooms are
// unlocked, the countdown, the task and hint counters, the rewarded-video
// flags and the tutorial state. Static state only; it lives for the process.
class GameData {
 public:
  static inline int CurrentLevel = 1;
  static inline int LastLevel = 1;
  static inline int TimeLeft = 285;
  static inline bool bOutOfTime = false;
  static inline int VideoBonusTime = 60;
  static inline int CompletedTasks = 0;
  static inline int TotalTasks = 24;
  static inline int HintsLeft = 3;
  static inline int VideoHints = 2;
  static inline bool bWatchVideoReady = false;
  static inline bool bWatchVideoStart = false;
  static inline float AnimationInactiveTime = 3.0f;
  static inline bool TestTutorial = false;
  static inline int TutorialShown = 0;

  static constexpr int kRoomCount = 8;

  static void Init();
  static void SetNewLevel();
  static void UnlockLevel();
  static void TuturialOver();
  // At boot, before the first scene: unlocked rooms come back from the store.
  static void RestoreProgress();
};
