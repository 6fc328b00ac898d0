/*
 * Drives the daily reward panel through whole visits: a headless program is booted at a chosen
 * date, the preference store is seeded with a last visit and a streak level, and the panel is then
 * made and observed. Making the panel settles whether it arrives and which day it highlights, so
 * the seeding has to come between the boot and the showing. The checks compare what is on screen,
 * the static level and the stored keys, which must agree with each other. Later tests collect the
 * coins frame by frame, send pause and quit, and carry a streak across restarts through a real
 * store file.
 */
#include "game/menus/DailyRewards.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/state/CPlayerPrefs.h"
#include "game/state/Constants.h"
#include "platform/anim/AnimationController.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Template.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/GameHarness.h"

namespace {
const Color kHighlighted{255, 255, 255, 1};

// Noon by default, so cases that differ only in the date are a whole number of days apart; cases
// about midnight or the same day pass their own hours.
DateTime Day(int year, int month, int day, int hour = 12, int minute = 0) { return {year, month, day, hour, minute, 0}; }

// The panel template on a canvas of its own, made on `today` after a store
// that holds `lastVisit` (as the game writes it) and `storedLevel`.
class DailyRewardsTest : public GameHarness {
 protected:
  // The file goes only after the harness has shut down, so a save made during the shutdown cannot
  // leave it behind for the next run.
  void TearDown() override {
    GameHarness::TearDown();
    if (!storeFile.empty()) std::remove(storeFile.c_str());
  }

  // Boots with the device clock already at `today`. A test that keeps a streak sets `storeFile`
  // before calling this, since the path is read here.
  void StartProgram(DateTime today) {
    HeadlessOptions options = DefaultOptions();
    options.now = today;
    options.storeFile = storeFile;
    Boot(options);
  }
  // The ASSERT ends only this helper when the template does not instantiate; the calling test runs
  // on and fails at its first lookup of the panel.
  void ShowScreen() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    ASSERT_NE(ResourceStore::Current().LoadTemplate("Prefabs/DailyReward")->Instantiate(canvas), nullptr);
  }
  // The order matters: the boot comes first, then the two keys, then the panel, which reads them
  // as it is made. An argument left empty leaves its key unwritten, which is how a first start is
  // set up.
  void Visit(DateTime today, std::optional<DateTime> lastVisit, std::optional<int> storedLevel = {}) {
    StartProgram(today);
    if (storedLevel) Preferences::SetInt("LevelReward", *storedLevel);
    if (lastVisit) Preferences::SetString("VremeQuit", lastVisit->ToIso());
    ShowScreen();
  }

  AnimationController* panel() { return Get<AnimationController>("DailyReward"); }
  bool PanelArrives() { return panel()->IsInState("DailyRewardArrival"); }
  std::string coins() { return Get<Text>("DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")->text(); }
  // The coin count shown now and every change of it over the next `seconds`.
  std::vector<std::string> CountShown(double seconds) {
    // Starting with the present text means a count that never moves gives a list of one entry, and
    // a step made before the call is still seen.
    std::vector<std::string> shown{coins()};
    // Steps one frame at a time at 60 frames a second, so 0.8 seconds is 48 frames. Two changes
    // within one frame would show up as one.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (coins() != shown.back()) shown.push_back(coins());
    }
    return shown;
  }
  // Walks all six days and compares both the colour and the animation state with `d == day`, so a
  // second highlighted day fails as surely as a missing one.
  void ExpectDayHighlighted(int day) {
    for (int d = 1; d <= 6; ++d) {
      const std::string name = "Day" + std::to_string(d);
      EXPECT_EQ(Get<Image>(name + "/Image")->color() == kHighlighted, d == day) << name;
      EXPECT_EQ(Get<AnimationController>(name)->IsInState("DailyRewardDay"), d == day) << name;
    }
  }

  std::string storeFile;
};

// `storedLevel` is the streak level in the store before the visit, and `expectedDay` the level
// after it: a stored 2 with a visit on the next day gives 3.
struct VisitCase {
  const char* what;
  DateTime lastVisit;
  DateTime today;
  int storedLevel;
  int expectedDay;  // 0: no panel
};

// The table fixes the rule by calendar dates rather than elapsed hours: 23:59 to 00:01 is a new
// day, while 08:00 to 20:00 is not. The next day adds one to the stored level, a gap restarts at
// 1, and the same or an earlier day shows nothing. Going from a month's end to the first of a
// later month also continues, so 31 January to 1 March turns 3 into 4. After day 6 the streak
// wraps to 1, and stored levels outside 0 to 6 count as 0 and so also give 1.
TEST_F(DailyRewardsTest, TheCalendarComparisonAdvancesRestartsOrShowsNothing) {
  const VisitCase cases[] = {
      {"the next day", Day(2026, 3, 14), Day(2026, 3, 15), 2, 3},
      {"the next day, a minute after midnight", Day(2026, 3, 14, 23, 59), Day(2026, 3, 15, 0, 1), 2, 3},
      {"a day missed", Day(2026, 3, 14), Day(2026, 3, 16), 2, 1},
      {"the same day", Day(2026, 3, 15, 8), Day(2026, 3, 15, 20), 2, 0},
      {"an earlier day of the month", Day(2026, 3, 15), Day(2026, 3, 10), 2, 0},
      {"31 December to 1 January", Day(2024, 12, 31), Day(2025, 1, 1), 4, 5},
      {"30 December to 1 January", Day(2024, 12, 30), Day(2025, 1, 1), 4, 1},
      {"31 December to 2 January", Day(2024, 12, 31), Day(2025, 1, 2), 4, 1},
      {"28 February to 1 March", Day(2026, 2, 28), Day(2026, 3, 1), 1, 2},
      {"28 February to 1 March in a leap year", Day(2024, 2, 28), Day(2024, 3, 1), 1, 2},
      {"29 February to 1 March", Day(2024, 2, 29), Day(2024, 3, 1), 1, 2},
      {"30 April to 1 May", Day(2026, 4, 30), Day(2026, 5, 1), 3, 4},
      {"31 May to 1 June", Day(2026, 5, 31), Day(2026, 6, 1), 3, 4},
      {"30 May to 1 June", Day(2026, 5, 30), Day(2026, 6, 1), 3, 1},
      {"31 January to 1 March", Day(2026, 1, 31), Day(2026, 3, 1), 3, 4},
      {"a later month, not its first day", Day(2026, 3, 31), Day(2026, 4, 2), 3, 1},
      {"day 6, then the next day", Day(2026, 3, 14), Day(2026, 3, 15), 6, 1},
      {"before the first streak, the next day", Day(2026, 3, 14), Day(2026, 3, 15), 0, 1},
      {"a stored day above 6", Day(2026, 3, 14), Day(2026, 3, 15), 9, 1},
      {"a stored day below 0", Day(2026, 3, 14), Day(2026, 3, 15), -3, 1},
  };
  for (const VisitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Visit(c.today, c.lastVisit, c.storedLevel);
    // Taken once the panel exists, so the comparison below covers the frames that follow its
    // making.
    const PreferenceMap stored = Preferences::Values();
    // An ASSERT, because the checks after it depend on which branch the case takes; a wrong
    // arrival ends the whole table.
    ASSERT_EQ(PanelArrives(), c.expectedDay != 0);
    if (c.expectedDay == 0) {
      Frames(2);
      EXPECT_EQ(Preferences::Values(), stored) << "nothing stored";
      EXPECT_EQ(Find("DailyReward/Dim"), nullptr) << "hidden, so touches pass";
      continue;
    }
    // The level moves on with the showing itself, in memory and in the store, before anything is
    // collected.
    EXPECT_EQ(DailyRewards::LevelReward, c.expectedDay);
    EXPECT_EQ(Preferences::GetInt("LevelReward", -1), c.expectedDay);
    ExpectDayHighlighted(c.expectedDay);
  }
}

// Both visits fall on the day already stored, so no panel arrives. The level must still read 0,
// and a direct `Collect()` must not pay out for the 7 or the -3.
TEST_F(DailyRewardsTest, AStoredDayOutsideTheStreakCountsAsNoneEvenWhenNothingShows) {
  for (int stored : {7, -3}) {
    SCOPED_TRACE(stored);
    Visit(Day(2026, 3, 15), Day(2026, 3, 15), stored);
    EXPECT_EQ(DailyRewards::LevelReward, 0);
    Get<DailyRewards>("DailyReward")->Collect();
    // Longer than a full count-up, so a count that started wrongly would have changed the text by
    // now.
    Seconds(1.5);
    EXPECT_EQ(coins(), "0");
  }
}

// With no last visit the stored 4 is not trusted: it is overwritten with 0. The visit key stays
// absent, as a first start leaves that write to a later pause or quit.
TEST_F(DailyRewardsTest, TheFirstStartShowsNoPanelAndStoresDayZero) {
  Visit(Day(2026, 3, 15), std::nullopt, 4);
  EXPECT_FALSE(PanelArrives());
  EXPECT_EQ(DailyRewards::LevelReward, 0);
  EXPECT_EQ(Preferences::GetInt("LevelReward", -1), 0);
  EXPECT_FALSE(Preferences::HasKey("VremeQuit"));
  Frames(1);
  EXPECT_EQ(Find("DailyReward/Dim"), nullptr);
  EXPECT_EQ(Find("DailyReward/AnimationHolder"), nullptr);
}

// The conservative reading of a damaged store: no known last visit, as at the first start.
TEST_F(DailyRewardsTest, AnUnreadableLastVisitCountsAsNoPreviousVisit) {
  // Other date orders, an empty text, a well-formed date that does not exist (30 February) and a
  // plain word: each must reset the stored 3 to 0 instead of continuing the streak.
  for (const char* text : {"14/03/2026 12:00:00", "3/14/2026 12:00:00 PM", "", "2026-02-30T12:00:00", "yesterday"}) {
    SCOPED_TRACE(text);
    StartProgram(Day(2026, 3, 15));
    Preferences::SetInt("LevelReward", 3);
    Preferences::SetString("VremeQuit", text);
    ShowScreen();
    EXPECT_FALSE(PanelArrives());
    EXPECT_EQ(DailyRewards::LevelReward, 0);
    EXPECT_EQ(Preferences::GetInt("LevelReward", -1), 0);
  }
  StartProgram(Day(2026, 3, 15));
  // A value of the wrong type under the key, even one whose digits spell yesterday's date, is
  // treated like unreadable text.
  Preferences::SetInt("VremeQuit", 20260314);
  ShowScreen();
  EXPECT_FALSE(PanelArrives());
  EXPECT_EQ(Preferences::GetInt("LevelReward", -1), 0);
}

// A stored 2 becomes day 3, worth 300 coins, counted in ten steps of 30. The second tap must not
// start another count, which would give extra values or a higher total.
TEST_F(DailyRewardsTest, CollectingCountsUpInTenStepsThenStoresTheVisitAndSlidesOut) {
  Visit(Day(2026, 3, 15), Day(2026, 3, 14), 2);
  Seconds(0.6);
  ASSERT_EQ(coins(), "0");
  // The clock moves from 12:00 to 13:00 after the showing, so the stored hour tells which of the
  // two wrote the visit.
  runtime->device().SetNow(Day(2026, 3, 15, 13));
  ASSERT_TRUE(Tap("ButtonCollect"));
  ASSERT_TRUE(Tap("ButtonCollect"));
  EXPECT_EQ(Preferences::GetString("VremeQuit"), "2026-03-15T12:00:00") << "the showing's, not yet the collection's";
  // The first entry is already "30" because the first step is made with the tap; the other nine
  // follow within the 0.8 seconds.
  const std::vector<std::string> shown = CountShown(0.8);
  EXPECT_EQ(shown, (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}))
      << "one count-up only";
  const auto stored = DateTime::ParseIso(Preferences::GetString("VremeQuit"));
  ASSERT_TRUE(stored.has_value()) << Preferences::GetString("VremeQuit");
  // Only the day and the hour are compared, so the exact moment within the count-up does not
  // matter.
  EXPECT_EQ(stored->DayNumber(), Day(2026, 3, 15).DayNumber());
  EXPECT_EQ(stored->hour, 13);

  Seconds(0.25);
  EXPECT_TRUE(panel()->IsInState("DailyRewardDeparting"));
  Seconds(0.5);
  EXPECT_TRUE(panel()->IsInState("DailyRewardHidden"));
  EXPECT_EQ(Find("DailyReward/Dim"), nullptr);

  // The button is hidden by now, so the method is called directly. Another payment would take the
  // text beyond 300.
  Get<DailyRewards>("DailyReward")->Collect();
  Seconds(1.5);
  EXPECT_EQ(coins(), "300") << "every showing is collected once";
}

// A stored 5 becomes day 6, where a tap on the collect button starts neither a count nor a
// departure. The panel stays shown until its close button is used.
TEST_F(DailyRewardsTest, OnDaySixCollectingOnlyMarksTheRewardTaken) {
  Visit(Day(2026, 3, 15), Day(2026, 3, 14), 5);
  ASSERT_EQ(DailyRewards::LevelReward, 6);
  Seconds(0.6);
  const std::string shownAt = Preferences::GetString("VremeQuit");
  // Without moving the clock, a write made by the collection could store the same text as the
  // showing and go unnoticed.
  runtime->device().SetNow(Day(2026, 3, 15, 13));
  ASSERT_TRUE(Tap("ButtonCollect"));
  Seconds(2);
  EXPECT_EQ(coins(), "0");
  EXPECT_EQ(Preferences::GetString("VremeQuit"), shownAt) << "no write from a count-up";
  EXPECT_TRUE(panel()->IsInState("DailyRewardShown"));

  // The panel's own close button dismisses it.
  ASSERT_TRUE(Tap("DailyReward/AnimationHolder/Body/ButtonClose"));
  Seconds(0.5);
  EXPECT_TRUE(panel()->IsInState("DailyRewardHidden"));
}

// The step is a tenth of the amount, rounded down: 25 gives steps of 2, so the text runs 2, 4, up
// to 24 and then 25, thirteen values in all. The last step is cut short so the count ends on the
// amount.
TEST_F(DailyRewardsTest, ACountUpOfAnAmountThatIsNoMultipleOfTenEndsOnIt) {
  Visit(Day(2026, 3, 15), Day(2026, 3, 14), 2);
  Find("DailyReward")->SendMessage("moneyCounter", 25);
  const std::vector<std::string> shown = CountShown(1.2);
  EXPECT_EQ(shown.size(), 13u);
  EXPECT_EQ(shown.back(), "25");
  // A tenth of 5 rounds down to 0, which could never arrive. The whole amount is added at once
  // instead, onto the 25 already there, giving 30.
  Find("DailyReward")->SendMessage("moneyCounter", 5);
  EXPECT_EQ(CountShown(0.5), (std::vector<std::string>{"30"}));
}

// Moving the clock between the pause and the resume makes a write on resuming visible: the text
// must stay at 09:00 until the quit stores 10:00.
TEST_F(DailyRewardsTest, APauseOrQuitStoresTheVisitButAResumeDoesNot) {
  Visit(Day(2026, 3, 15, 9), Day(2026, 3, 14), 2);
  runtime->engine().ApplicationPause(true);
  EXPECT_EQ(Preferences::GetString("VremeQuit"), runtime->device().Now().ToIso());
  runtime->device().SetNow(Day(2026, 3, 15, 10));
  runtime->engine().ApplicationPause(false);
  EXPECT_EQ(Preferences::GetString("VremeQuit"), "2026-03-15T09:00:00");
  runtime->engine().ApplicationQuit();
  EXPECT_EQ(Preferences::GetString("VremeQuit"), "2026-03-15T10:00:00");
}

// Each visit is a fresh program over the same store file, as a phone would
// start the game on consecutive days.
TEST_F(DailyRewardsTest, AStreakCarriesOverRestartsOfTheProgram) {
  storeFile = testing::TempDir() + "daily-rewards-streak.json";
  // A file left by an interrupted run would give the first visit a last visit, and it is expected
  // to have none.
  std::remove(storeFile.c_str());
  // The first visit only lays day 0. Consecutive days then give 1 and 2, the evening of the 15th
  // shows nothing, the 16th continues with 3, and skipping the 17th restarts at 1 on the 18th.
  const struct {
    DateTime today;
    int expectedDay;
  } visits[] = {{Day(2026, 3, 13), 0}, {Day(2026, 3, 14), 1}, {Day(2026, 3, 15), 2},
                {Day(2026, 3, 15, 18), 0}, {Day(2026, 3, 16), 3}, {Day(2026, 3, 18), 1}};
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.today.ToIso());
    StartProgram(visit.today);
    ShowScreen();
    EXPECT_EQ(PanelArrives(), visit.expectedDay != 0);
    if (visit.expectedDay != 0) {
      EXPECT_EQ(DailyRewards::LevelReward, visit.expectedDay);
    }
    Seconds(0.6);
    // The quit stores the visit. After the first start this is the write that lets the 14th count
    // as the next day.
    runtime->engine().ApplicationQuit();
  }
}

// Closing the panel without collecting and coming back to the home screen
// the same day used to step the streak on at every return.
TEST_F(DailyRewardsTest, AShowingIsTheDaysVisitSoReturningHomeTheSameDayShowsNothing) {
  // No pause or quit is sent in this test, so the returns stay quiet only because the showing
  // itself stored the visit.
  StartProgram(Day(2026, 3, 15, 9));
  Preferences::SetInt("LevelReward", 2);
  Preferences::SetString("VremeQuit", Day(2026, 3, 14).ToIso());
  CPlayerPrefs::SetBool(Constants::isPrivacyPolicyClicked, true);
  ASSERT_TRUE(Load("Home"));
  ASSERT_TRUE(PanelArrives());
  ASSERT_EQ(DailyRewards::LevelReward, 3);
  Seconds(0.6);
  ASSERT_TRUE(Tap("DailyReward/AnimationHolder/Body/ButtonClose"));
  Seconds(0.5);
  for (int ret = 1; ret <= 2; ++ret) {
    SCOPED_TRACE("return " + std::to_string(ret));
    runtime->device().SetNow(Day(2026, 3, 15, 9 + ret));
    ASSERT_TRUE(Load("Map"));
    Seconds(0.5);
    // Taken on the map, just before the return, so a write made while the home screen loads is
    // caught too.
    const PreferenceMap stored = Preferences::Values();
    ASSERT_TRUE(Load("Home"));
    EXPECT_FALSE(PanelArrives());
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    Seconds(0.6);
    EXPECT_EQ(Find("DailyReward/Dim"), nullptr);
    EXPECT_EQ(Preferences::Values(), stored) << "nothing stored";
  }
  // The next day goes on from the day shown.
  runtime->device().SetNow(Day(2026, 3, 16, 9));
  ASSERT_TRUE(Load("Home"));
  EXPECT_TRUE(PanelArrives());
  EXPECT_EQ(DailyRewards::LevelReward, 4);
}

// These values would bring up day 3 on a real panel. On a bare object neither the start of the
// component nor `Collect()` may touch the store, or the day's reward would be lost unseen.
TEST_F(DailyRewardsTest, WithoutItsPanelTheComponentDoesNothing) {
  StartProgram(Day(2026, 3, 15));
  Preferences::SetString("VremeQuit", Day(2026, 3, 14).ToIso());
  Preferences::SetInt("LevelReward", 2);
  const PreferenceMap stored = Preferences::Values();
  auto* rewards = SceneObject::Create("Rewards")->AddComponent<DailyRewards>();
  rewards->Collect();
  Seconds(1.5);
  EXPECT_EQ(Preferences::Values(), stored);
}
}  // namespace
