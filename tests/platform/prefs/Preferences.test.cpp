/*
 * Exercises the static Preferences store: values live in memory under typed keys, Attach replaces
 * them with what a storage holds, and Save writes them back. The storages used here work normally,
 * report failure, throw, refuse writing or record their own destruction, which shows how
 * Preferences behaves at each of those edges. Since the store and the log are shared by the whole
 * program, the fixture resets them around each test, and a test that needs a storage attaches its
 * own.
 */
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/prefs/MemoryPreferenceStorage.h"

namespace {
class PreferencesTest : public ::testing::Test {
 protected:
  // The log is cleared after the reset, so nothing written during the reset can count in a test.
  void SetUp() override {
    Statics::ResetAll();
    Log::Clear();
  }
  // Drops a storage that a test left attached, and turns the echo back on for tests that switched
  // it off.
  void TearDown() override {
    Statics::ResetAll();
    Log::SetEcho(true);
  }

  // Preferences owns the storage; the returned pointer is only for looking inside it and is valid
  // while that storage stays attached. It is taken before the move, which empties the unique_ptr.
  static MemoryPreferenceStorage* AttachMemory(PreferenceMap seed = {}) {
    auto storage = std::make_unique<MemoryPreferenceStorage>(std::move(seed));
    auto* raw = storage.get();
    Preferences::Attach(std::move(storage));
    return raw;
  }

  static int ErrorLines() {
    int count = 0;
    // The comparison adds 1 for an error line and 0 for the others.
    for (const auto& line : Log::Lines()) count += line.channel == LogChannel::Error;
    return count;
  }
};

// `set` performs the writes, and the three expected values are what each getter then answers for
// the same key. -1, -1.0f and "default" are the fallbacks passed in, so they mean that the key
// does not hold that type.
struct TypeCase {
  const char* stored;
  std::function<void()> set;
  int expectedInt;
  float expectedFloat;
  std::string expectedString;
};

TEST_F(PreferencesTest, KeyAnswersOnlyForTheTypeItHolds) {
  const TypeCase cases[] = {
      {"int", [] { Preferences::SetInt("k", 5); }, 5, -1.0f, "default"},
      {"float", [] { Preferences::SetFloat("k", 0.5f); }, -1, 0.5f, "default"},
      {"string", [] { Preferences::SetString("k", "x"); }, -1, -1.0f, "x"},
      {"nothing", [] {}, -1, -1.0f, "default"},
      {"int replaced by string", [] { Preferences::SetInt("k", 5); Preferences::SetString("k", "7"); }, -1, -1.0f, "7"},
      {"string replaced by float", [] { Preferences::SetString("k", "x"); Preferences::SetFloat("k", 2.0f); }, -1, 2.0f,
       "default"},
      {"float replaced by int", [] { Preferences::SetFloat("k", 2.0f); Preferences::SetInt("k", 0); }, 0, -1.0f,
       "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The cases share one key, so without this the "nothing" case would find the string left by
    // the case before it.
    Preferences::DeleteAll();
    c.set();
    // No case stores a value equal to its type's fallback, so the two cannot be confused. After 5
    // is replaced by the string "7", GetInt gives -1: the old number is gone and the text is not
    // converted.
    EXPECT_EQ(Preferences::GetInt("k", -1), c.expectedInt);
    EXPECT_EQ(Preferences::GetFloat("k", -1.0f), c.expectedFloat);
    EXPECT_EQ(Preferences::GetString("k", "default"), c.expectedString);
    EXPECT_EQ(Preferences::HasKey("k"), std::string(c.stored) != "nothing");
  }
  EXPECT_EQ(Preferences::GetInt("absent"), 0);
  EXPECT_EQ(Preferences::GetFloat("absent"), 0.0f);
  EXPECT_EQ(Preferences::GetString("absent"), "");
}

TEST_F(PreferencesTest, DeleteKeyRemovesOneKeyAndDeleteAllEveryKey) {
  Preferences::SetInt("a", 1);
  Preferences::SetString("b", "two");
  Preferences::DeleteKey("a");
  // Deleting an absent key is allowed and leaves the others alone.
  Preferences::DeleteKey("never there");
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("a", 9), 9);
  EXPECT_TRUE(Preferences::HasKey("b"));
  Preferences::DeleteAll();
  EXPECT_TRUE(Preferences::Values().empty());
}

TEST_F(PreferencesTest, AttachLoadsTheStoredValuesAndSaveWritesThemBack) {
  Preferences::SetInt("before attach", 1);
  auto* storage = AttachMemory({{"LastLevel", 3}, {"VremeQuit", std::string("2026-01-01")}});
  // Attach replaces the values in memory and does not merge them, so a value set earlier and never
  // saved is lost.
  EXPECT_FALSE(Preferences::HasKey("before attach"));
  EXPECT_EQ(Preferences::GetInt("LastLevel"), 3);
  EXPECT_EQ(Preferences::GetString("VremeQuit"), "2026-01-01");

  Preferences::SetInt("LastLevel", 4);
  EXPECT_EQ(std::get<int>(storage->Saved().at("LastLevel")), 3) << "values reach the storage only on Save";
  Preferences::Save();
  EXPECT_EQ(storage->SaveCount(), 1);
  EXPECT_EQ(storage->Saved(), Preferences::Values());
}

TEST_F(PreferencesTest, WithoutStorageValuesStayInMemoryAndSaveDoesNothing) {
  Preferences::SetInt("SoundOn", 1);
  Preferences::Save();
  EXPECT_EQ(Preferences::GetInt("SoundOn"), 1);
  // Having no storage is a normal state, so Save must not log anything about it.
  EXPECT_TRUE(Log::Lines().empty());
}

// Fails by exception where MemoryPreferenceStorage with SetFailSaves fails without one, so both
// ways out of a storage are covered. Describe still works, because the logged error has to name
// the store.
class ThrowingStorage : public PreferenceStorage {
 public:
  PreferenceMap Load() override { throw std::runtime_error("disk gone"); }
  bool Save(const PreferenceMap&) override { throw std::runtime_error("disk gone"); }
  PreferenceMap ReadBack() override { throw std::runtime_error("disk gone"); }
  std::string Describe() const override { return "throwing store"; }
};

TEST_F(PreferencesTest, FailingSaveLogsOneErrorNamingTheStorageAndKeepsRunning) {
  Log::SetEcho(false);
  auto* storage = AttachMemory();
  storage->SetFailSaves(true);
  Preferences::SetInt("alreadyRated", 1);
  Preferences::Save();
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(Log::Contains("memory store"));
  EXPECT_EQ(Preferences::GetInt("alreadyRated"), 1);

  Log::Clear();
  // Load throws inside Attach, which must catch it and start empty: the 1 set above does not
  // survive. The key is therefore set again before the next Save.
  Preferences::Attach(std::make_unique<ThrowingStorage>());
  EXPECT_TRUE(Preferences::Values().empty());
  Preferences::SetInt("alreadyRated", 1);
  EXPECT_NO_THROW(Preferences::Save());
  EXPECT_EQ(ErrorLines(), 2);  // the load and the save
  EXPECT_TRUE(Log::Contains("throwing store"));
}

// Reports its lifetime through a bool owned by the test. The destructor writes to that bool, so it
// must outlive the storage; both tests drop the storage before the bool goes out of scope.
class TrackedStorage : public MemoryPreferenceStorage {
 public:
  explicit TrackedStorage(bool& alive) : alive_(alive) { alive_ = true; }
  ~TrackedStorage() override { alive_ = false; }

 private:
  bool& alive_;
};

TEST_F(PreferencesTest, DetachDropsTheStorageButKeepsTheValues) {
  bool alive = false;
  Preferences::Attach(std::make_unique<TrackedStorage>(alive));
  Preferences::SetInt("TUTORIAL", 1);
  Preferences::Detach();
  EXPECT_FALSE(alive);
  EXPECT_EQ(Preferences::GetInt("TUTORIAL"), 1);
  // The storage is gone, so this save has nowhere to write and must stay silent.
  Preferences::Save();
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PreferencesTest, ResettingTheProgramDetachesTheStorageAndForgetsValues) {
  bool alive = false;
  Preferences::Attach(std::make_unique<TrackedStorage>(alive));
  Preferences::SetInt("TUTORIAL", 1);
  Statics::ResetAll();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(Preferences::HasKey("TUTORIAL"));
}
// Another copy of the game (a second tab or process) saved more progress
// since this one loaded: a save takes the highest of the two.
TEST_F(PreferencesTest, ASaveNeverLowersAKeyThatOnlyGrows) {
  // Registered once, ahead of the loop: the rule has to survive each Attach below, or the later
  // cases would fail.
  Preferences::KeepHighest("LastLevel");
  Preferences::KeepHighest("TUTORIAL");
  struct Case {
    const char* what;
    // `mine` is set in memory, `stored` is what the other copy saved, and `written` is expected
    // afterwards in both places.
    PreferenceMap mine, stored, written;
  };
  const Case cases[] = {
      {"stored higher", {{"LastLevel", 3}}, {{"LastLevel", 5}}, {{"LastLevel", 5}}},
      {"mine higher", {{"LastLevel", 4}}, {{"LastLevel", 2}}, {{"LastLevel", 4}}},
      {"absent in memory", {{"SoundOn", 1}}, {{"TUTORIAL", 1}}, {{"SoundOn", 1}, {"TUTORIAL", 1}}},
      {"stored not a number", {{"LastLevel", 2}}, {{"LastLevel", std::string("9")}}, {{"LastLevel", 2}}},
      {"other keys are simply replaced", {{"SoundOn", 0}}, {{"SoundOn", 1}}, {{"SoundOn", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh empty storage also clears the values of the previous case from memory.
    auto* storage = AttachMemory();
    for (const auto& [key, value] : c.mine) Preferences::SetInt(key, std::get<int>(value));
    // Put in place after Attach has loaded, so Save can learn of it only by reading the storage
    // again. With 3 in memory and 5 stored, 5 is written; a stored string "9" cannot be compared,
    // so 2 stays.
    storage->SetSaved(c.stored);
    Preferences::Save();
    EXPECT_EQ(storage->Saved(), c.written);
    EXPECT_EQ(Preferences::Values(), c.written) << "the game goes on with what it saved";
  }
}

// A store that must be left as it is: the values read stay, saves go to memory.
TEST_F(PreferencesTest, AStorageThatRefusesWritingIsReplacedByMemoryForTheRun) {
  class LeaveAlone : public MemoryPreferenceStorage {
   public:
    using MemoryPreferenceStorage::MemoryPreferenceStorage;
    bool Writable() const override { return false; }
    // Fails the test if Save is ever forwarded here; ADD_FAILURE does not return, so the function
    // still needs a result.
    bool Save(const PreferenceMap&) override {
      ADD_FAILURE() << "saved into a store that is to be left alone";
      return false;
    }
  };
  Log::SetEcho(false);
  Preferences::Attach(std::make_unique<LeaveAlone>(PreferenceMap{{"LastLevel", 4}}));
  EXPECT_TRUE(Preferences::StorageRefused());
  EXPECT_EQ(Preferences::GetInt("LastLevel"), 4);
  Preferences::SetInt("LastLevel", 5);
  Preferences::Save();
  // A refusal is reported through StorageRefused and is not logged as an error.
  EXPECT_EQ(ErrorLines(), 0);
  // Attaching a writable storage clears the refusal.
  AttachMemory();
  EXPECT_FALSE(Preferences::StorageRefused());
}
}  // namespace
