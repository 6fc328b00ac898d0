#pragma once
// The daily-reward streak of six days. Each time its screen loads it compares
// today's calendar date with the date of the last pause, quit or collection;
// on the next calendar day the streak advances, after a gap it starts again at
// day 1, and either way the panel slides in with the day highlighted; the
// showing itself counts as the day's visit.
// Collecting counts the coin display up by the day's amount and slides the
// panel out. The coins are a display only: no balance is kept.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"

class Text;

class DailyRewards : public Behaviour {
 public:
  // Coins per streak day, indexed by the day.
  static inline std::array<int, 7> DailyRewardAmount{0, 100, 200, 300, 400, 500, 1000};
  // The streak day reached: 0 before the first streak, then 1 to 6.
  static inline int LevelReward = 0;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void Collect();
  void TakeReward();
  void TakeSixthReward();
  TimedRoutine moneyCounter(int kolicina);

 private:
  enum class Outcome { Nothing, NextDay, Restart };
  Outcome CompareWithLastVisit() const;
  void ShowPanel();
  // False when the day has no image to highlight.
  bool SetActiveDay(int day);
  void StoreQuitTime();

  bool rewardCompleted = false;
  Ref<Text> moneyText;
  std::string lastPlayDate;
  DateTime quitTime;
  std::string timeQuitString;
  std::string enterDay, enterMonth, enterYear;
  std::string quitDay, quitMonth, quitYear;
};
