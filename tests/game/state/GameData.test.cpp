/*
 * Checks the rules for a room's starting values, for unlocking rooms and for the tutorial flag,
 * together with what of these reaches the preference store and when. GameData is static, so each
 * test first writes the fields it depends on, calls one operation and reads back both the statics
 * and the preferences. The restart test instead builds one runtime after another on the same file,
 * because constructing a runtime is what restores the progress.
 */
#include "game/state/GameData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/interaction/Tutorial.h"
#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStorage.h"
#include "platform/prefs/Preferences.h"

namespace {
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  HeadlessRuntime runtime{HeadlessOptions{}};
};

TEST_F(GameDataTest, SetNewLevelGivesEachRoomItsTimeAndResetsTheCounters) {
  // The time falls by 15 s a room, 300 - 15 * room: 285 for room 1, 240 for room 4, 180 for room
  // 8. Number 9 still follows the rule with 165.
  for (auto [room, seconds] : {std::pair{1, 285}, {4, 240}, {8, 180}, {9, 165}}) {
    GameData::CurrentLevel = room;
    GameData::HintsLeft = 0;
    GameData::VideoHints = 0;
    GameData::CompletedTasks = 7;
    GameData::TotalTasks = 30;
    GameData::bOutOfTime = true;
    GameData::SetNewLevel();
    EXPECT_EQ(GameData::TimeLeft, seconds) << "room " << room;
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_EQ(GameData::VideoHints, 2);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_EQ(GameData::TotalTasks, 30) << "room setup counts the total";
    EXPECT_FALSE(GameData::bOutOfTime);
  }
}

TEST_F(GameDataTest, UnlockLevelRaisesOnlyFromTheHighestRoomAndTheStoreOnlyGrows) {
  struct Case {
    int current, last, stored;  // stored 0: absent
    int lastAfter, storedAfter;
  };
  const Case cases[] = {
      {3, 3, 0, 4, 4},  // absent reads as 1
      {3, 3, 2, 4, 4},
      {2, 5, 3, 5, 5},  // nothing unlocks, but the store catches up
      {2, 5, 7, 5, 7},  // never lowered
      {8, 8, 8, 8, 8},  // no room 9
      {7, 7, 0, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << "/" << c.last << "/" << c.stored);
    Preferences::DeleteAll();
    // Zero leaves the key out altogether, which is a different case from storing a low number.
    if (c.stored) Preferences::SetInt("LastLevel", c.stored);
    GameData::CurrentLevel = c.current;
    GameData::LastLevel = c.last;
    GameData::UnlockLevel();
    EXPECT_EQ(GameData::LastLevel, c.lastAfter);
    // The default of 0 matches none of the expected values, so a key missing after the call is
    // noticed.
    EXPECT_EQ(Preferences::GetInt("LastLevel", 0), c.storedAfter);
  }
}

TEST_F(GameDataTest, InitReadsTheTutorialStateAndTuturialOverStoresIt) {
  // Leftovers of an earlier room, which Init has to clear.
  Tutorial::TutorialPhase = 5;
  GameData::bOutOfTime = true;
  GameData::Init();
  EXPECT_EQ(GameData::TutorialShown, 0);
  EXPECT_TRUE(Tutorial::bTutorial);
  EXPECT_EQ(Tutorial::TutorialPhase, 0);
  EXPECT_FALSE(GameData::bOutOfTime);

  GameData::TuturialOver();
  EXPECT_EQ(Preferences::GetInt("TUTORIAL", 0), 1);
  GameData::Init();
  EXPECT_EQ(GameData::TutorialShown, 1);
  EXPECT_FALSE(Tutorial::bTutorial);
}

// Progress is written at the moment it is made, not at the next pause or quit,
// so a crash or a kill right after winning keeps it.
TEST_F(GameDataTest, UnlockingARoomAndEndingTheTutorialSaveTheStoreAtOnce) {
  auto owned = std::make_unique<MemoryPreferenceStorage>();
  // Taken before ownership moves into Preferences; the pointer then lets the test look at what was
  // saved.
  MemoryPreferenceStorage* storage = owned.get();
  Preferences::Attach(std::move(owned));
  GameData::CurrentLevel = GameData::LastLevel = 3;
  GameData::UnlockLevel();
  EXPECT_EQ(storage->Saved(), PreferenceMap({{"LastLevel", 4}}));
  GameData::CurrentLevel = 2;
  GameData::UnlockLevel();
  // The store already holds 4 and room 2 is not the highest, so the count stays at the one save
  // made by the first unlock.
  EXPECT_EQ(storage->SaveCount(), 1) << "replaying an earlier room changes nothing to save";
  GameData::TuturialOver();
  EXPECT_EQ(storage->Saved(), PreferenceMap({{"LastLevel", 4}, {"TUTORIAL", 1}}));
}

HeadlessOptions StoreAt(const std::string& file) {
  HeadlessOptions options;
  options.storeFile = file;
  return options;
}

// Unlocked rooms survive a restart: a fresh program restores them from the store.
TEST(GameDataRestartTest, UnlockedRoomsComeBackAfterARestartClampedToTheRooms) {
  Log::SetEcho(false);
  // The process id keeps test programs running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tidy-gamedata-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string store = (dir / "prefs.json").string();
  // An absent value gives room 1, 5 and 8 are kept, 12 comes down to 8 and -3 goes up to 1.
  for (auto [stored, restored] : {std::pair{0, 1}, {5, 5}, {8, 8}, {12, 8}, {-3, 1}}) {
    // Each case starts without a file, or the case with nothing stored would read the value of an
    // earlier one.
    std::filesystem::remove(store);
    {
      // The inner scope destroys this runtime before the second one opens the same file, as a real
      // restart would.
      HeadlessRuntime first(StoreAt(store));
      if (stored) Preferences::SetInt("LastLevel", stored);
      Preferences::Save();
    }
    HeadlessRuntime second(StoreAt(store));
    EXPECT_EQ(GameData::LastLevel, restored) << "stored " << stored;
  }
  {
    HeadlessRuntime first(StoreAt(store));
    Preferences::SetInt("LastLevel", 5);
    Preferences::Save();
  }
  HeadlessRuntime restarted(StoreAt(store));
  EXPECT_EQ(GameData::LastLevel, 5);
  GameData::CurrentLevel = 1;
  GameData::UnlockLevel();  // replaying room 1 unlocks nothing
  EXPECT_EQ(GameData::LastLevel, 5);
  EXPECT_EQ(Preferences::GetInt("LastLevel", 0), 5);
  std::filesystem::remove_all(dir);
}
}  // namespace
