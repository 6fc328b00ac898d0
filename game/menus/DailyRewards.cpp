#include "game/menus/DailyRewards.h"

#include <cstdlib>
#include <optional>

#include "platform/anim/AnimationController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

TIDY_REGISTER_COMPONENT(DailyRewards, t) {
  t.Operation("Collect", &DailyRewards::Collect);
  t.Operation("TakeReward", &DailyRewards::TakeReward);
  t.Operation("TakeSixthReward", &DailyRewards::TakeSixthReward);
  // The routine's name has to match the string that TakeReward passes to StartRoutine.
  t.Routine("moneyCounter", &DailyRewards::moneyCounter);
}

namespace {
const StaticsRegistrar kDailyRewardsStatics([] {
  Statics::Register("DailyRewards.DailyRewardAmount", DailyRewards::DailyRewardAmount);
  Statics::Register("DailyRewards.LevelReward", DailyRewards::LevelReward);
});

constexpr int kLastStreakDay = 6;
const char* const kPanel = "DailyReward";
const char* const kCoinCounter = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";

// Text that does not start with a number gives 0, as strtol does, so an empty counter counts from
// 0.
int TextToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

bool IsLongMonth(int month) {
  return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12;
}
bool IsThirtyDayMonth(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

AnimationController* ControllerOf(const std::string& path) {
  SceneObject* o = SceneObject::Find(path);
  return o ? o->GetComponent<AnimationController>() : nullptr;
}
}  // namespace

void DailyRewards::Awake() {
  SceneObject* counter = SceneObject::Find(kCoinCounter);
  moneyText = counter ? counter->GetComponent<Text>() : nullptr;
  // Without the coin text nothing below runs: no date is compared and no panel appears.
  if (!moneyText) return;
  moneyText->setText("0");

  const DateTime today = Device::Now();
  enterDay = std::to_string(today.day);
  enterMonth = std::to_string(today.month);
  enterYear = std::to_string(today.year);

  LevelReward = Preferences::HasKey("LevelReward") ? Preferences::GetInt("LevelReward") : 0;
  // A damaged or edited store must not index past the table.
  if (LevelReward < 0 || LevelReward > kLastStreakDay) LevelReward = 0;

  // The date is kept in one fixed form, so a change of the phone's language
  // cannot make it unreadable; one that is unreadable all the same (a damaged
  // store) counts as no previous visit.
  std::optional<DateTime> stored;
  if (Preferences::HasKey("VremeQuit")) {
    lastPlayDate = Preferences::GetString("VremeQuit");
    stored = DateTime::ParseIso(lastPlayDate);
  }
  // The first visit ends here with streak day 0 and no panel. The date itself is written at the
  // next pause or quit, so day 1 comes on a later calendar day.
  if (!stored) {
    LevelReward = 0;
    Preferences::SetInt("LevelReward", LevelReward);
    Preferences::Save();
    return;
  }
  quitTime = *stored;
  quitDay = std::to_string(quitTime.day);
  quitMonth = std::to_string(quitTime.month);
  quitYear = std::to_string(quitTime.year);

  switch (CompareWithLastVisit()) {
    case Outcome::Nothing:
      return;
    case Outcome::NextDay:
      // A stored 5 becomes 6, and a 6 wraps to 1. Day 0 is not part of the cycle; it stands for a
      // streak that has not begun.
      LevelReward = LevelReward <= 5 ? LevelReward + 1 : 1;
      break;
    case Outcome::Restart:
      LevelReward = 1;
      break;
  }
  ShowPanel();
}

// Calendar numbers only, no date arithmetic: the streak advances when today
// is the day after the last visit as the calendar reads.
DailyRewards::Outcome DailyRewards::CompareWithLastVisit() const {
  const int eDay = TextToInt(enterDay), eMonth = TextToInt(enterMonth), eYear = TextToInt(enterYear);
  const int qDay = TextToInt(quitDay), qMonth = TextToInt(quitMonth), qYear = TextToInt(quitYear);
  if (eYear - qYear > 0) return qDay == 31 && eDay == 1 ? Outcome::NextDay : Outcome::Restart;
  // Within one month the difference in days decides: from the 14th to the 15th is the next day, to
  // the 16th is a restart. The same day, or a clock set back within the month, gives Nothing, so
  // the panel does not come up twice on one date.
  if (eMonth == qMonth) {
    const int days = eDay - qDay;
    if (days > 1) return Outcome::Restart;
    if (days < 1) return Outcome::Nothing;
    return Outcome::NextDay;
  }
  if (eDay != 1) return Outcome::Restart;
  // Across a month boundary today must be the 1st and the last visit the month's final day: 30
  // April to 1 May continues the streak, 29 April to 1 May restarts it. For February both 28 and
  // 29 are accepted, with no leap year test.
  const bool lastDayOfMonth = (IsLongMonth(qMonth) && qDay == 31) || (IsThirtyDayMonth(qMonth) && qDay == 30) ||
                              (qMonth == 2 && qDay >= 28);
  return lastDayOfMonth ? Outcome::NextDay : Outcome::Restart;
}

void DailyRewards::ShowPanel() {
  AnimationController* panel = ControllerOf(kPanel);
  if (!panel) return;
  panel->Play("DailyRewardArrival");
  if (!SetActiveDay(LevelReward)) return;
  AnimationController* day = ControllerOf("Day" + std::to_string(LevelReward));
  if (!day) return;
  day->Play("DailyRewardDay");
  Preferences::SetInt("LevelReward", LevelReward);
  // The showing is the day's visit: a player who closes the panel without
  // collecting and comes back to this screen the same day (home, map, home)
  // would otherwise be compared with yesterday again and step on a day.
  StoreQuitTime();
}

bool DailyRewards::SetActiveDay(int day) {
  SceneObject* o = SceneObject::Find("Day" + std::to_string(day) + "/Image");
  Image* image = o ? o->GetComponent<Image>() : nullptr;
  if (!image) return false;
  image->setColor({255, 255, 255, 1});
  return true;
}

void DailyRewards::Collect() {
  if (LevelReward > 5) TakeSixthReward();
  else TakeReward();
}

void DailyRewards::TakeReward() {
  // One collection per component: a second press while the coins are still counting must not start
  // another moneyCounter on the same text.
  if (rewardCompleted) return;
  if (LevelReward != kLastStreakDay) StartRoutine("moneyCounter", DailyRewardAmount[LevelReward]);
  rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() {
  if (!rewardCompleted) rewardCompleted = true;
}

TimedRoutine DailyRewards::moneyCounter(int kolicina) {
  if (!moneyText) co_return;
  int current = TextToInt(moneyText->text());
  const int target = current + kolicina;
  // Ten steps for an amount that divides by ten: 300 gives steps of 30, with 0.07 seconds after
  // each. For 105 the step is 10, and after ten steps the remaining 5 is smaller than a step, so
  // the eleventh lands on the target.
  const int step = kolicina / 10;
  while (current != target) {
    // An amount that is not a multiple of ten ends on its target instead of stepping past it for ever.
    current = step == 0 || std::abs(target - current) < std::abs(step) ? target : current + step;
    // Checked again after each wait, since the text may have gone while the routine slept.
    if (!moneyText) co_return;
    moneyText->setText(std::to_string(current));
    co_await WaitForSeconds(0.07f);
  }
  // Collecting also counts as a visit. With today's date stored, loading the screen again on the
  // same day yields Nothing.
  StoreQuitTime();
  co_await WaitForSeconds(0.2f);
  if (AnimationController* panel = ControllerOf(kPanel)) panel->Play("DailyRewardDeparting");
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) StoreQuitTime();
}

void DailyRewards::OnApplicationQuit() { StoreQuitTime(); }

void DailyRewards::StoreQuitTime() {
  timeQuitString = Device::Now().ToIso();
  Preferences::SetString("VremeQuit", timeQuitString);
  Preferences::Save();
}
