/*
 * Runs the file-backed preference store against real files in a temporary folder. The tests cover
 * exact round trips, damaged files, failed saves, a process killed while saving, paths that must
 * not be touched, links, and two users of one store. Some drive the storage directly, others go
 * through Preferences, where resetting the statics stands for a restart of the game. The thread
 * through them is that the player's progress must not be lost: what cannot be read is kept aside,
 * and where that fails the file stays as it is.
 */
#include "platform/backends/common/FilePreferenceStorage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/prefs/Preferences.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a fresh folder and an empty log. path_ names a file that does not exist until a
// test or a save makes it.
class FilePreferenceStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    Log::Clear();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer and not a literal.
    // Afterwards pattern holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tidyrush-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "prefs.json").string();
  }
  void TearDown() override {
    // Drops the attached storage before its folder is deleted.
    Statics::ResetAll();
    // Many tests turn echo off to keep expected errors out of the output; this turns it back on
    // for the next test.
    Log::SetEcho(true);
    fs::remove_all(dir_);
  }

  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Pass the Log::LastSequence() taken before a step to get the errors of that step alone, or 0
  // for all errors the log still holds.
  static std::vector<LogLine> ErrorsSince(std::uint64_t sequence) {
    std::vector<LogLine> errors;
    for (auto& line : Log::Since(sequence))
      if (line.channel == LogChannel::Error) errors.push_back(line);
    return errors;
  }

  // Temporary files of saves: "<store>.tmp-<pid>-<n>".
  std::vector<std::string> TempFiles() const {
    // The prefix matches "prefs.json.tmp" as well as names with a process id, but neither the
    // store itself nor its ".corrupt-" copies.
    std::vector<std::string> temps;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.json.tmp")) temps.push_back(entry.path().string());
    return temps;
  }

  fs::path dir_;
  std::string path_;
};

// Bitwise, so NaN and the sign of zero count too.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
  // Must come first: std::get<float>(b) below throws when b holds another type.
  if (a.index() != b.index()) return false;
  // With == a NaN would differ from itself, and -0.0f would pass for 0.0f.
  if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

TEST_F(FilePreferenceStorageTest, SavedValuesComeBackExactlyAfterARestart) {
  // Each value strains the format: the int limits, floats that short decimal text would round,
  // infinity and NaN, for which JSON has no number, an empty key, and text with quotes, line ends
  // and control characters. The strings with a zero byte give their length, since a plain literal
  // would end at that byte.
  const PreferenceMap values = {
      {"LastLevel", 8},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"smallest", std::numeric_limits<float>::denorm_min()},
      {"normal min", FLT_MIN},
      {"largest", -FLT_MAX},
      {"negative zero", -0.0f},
      {"infinite", std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"VremeQuit", std::string("12/24/2026 18:05:09")},
      {"", std::string("")},
      {"quote \" back\\slash\nnew line\ttab", std::string("{\"values\":\n}\\")},
      {"č ž ш 字 🧹", std::string("Čišćenje je u toku 🧽\r\n\x01")},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
  };
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
  for (const auto& [key, value] : values) {
    if (auto* i = std::get_if<int>(&value)) Preferences::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) Preferences::SetFloat(key, *f);
    else Preferences::SetString(key, std::get<std::string>(value));
  }
  Preferences::Save();

  // Stands for quitting the game: the values in memory go, so what is read next must come from the
  // file.
  Statics::ResetAll();
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
  const auto& loaded = Preferences::Values();
  // Equal sizes plus a lookup of each key below rule out both lost and extra entries.
  ASSERT_EQ(loaded.size(), values.size());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(loaded.contains(key));
    EXPECT_TRUE(SameValue(loaded.at(key), value));
  }
  EXPECT_TRUE(Log::Lines().empty());

  // Pins the layout on disk, which files already written depend on. Each value is wrapped under
  // the name of its type, so 8 is stored as {"int": 8} and cannot come back as a float.
  auto doc = nlohmann::json::parse(Read(path_));
  EXPECT_EQ(doc["format"], "tidyrush-prefs");
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["values"]["LastLevel"], nlohmann::json({{"int", 8}}));
  EXPECT_EQ(doc["values"]["VremeQuit"], nlohmann::json({{"string", "12/24/2026 18:05:09"}}));
}

TEST_F(FilePreferenceStorageTest, MissingFileIsAnEmptyStoreAndSaveCreatesItsFolder) {
  std::string nested = (dir_ / "a" / "b" / "prefs.json").string();
  {
    // The block ends this storage before the next one opens the same path, as a store in use
    // refuses a second writer.
    FilePreferenceStorage storage(nested);
    EXPECT_TRUE(storage.Load().empty());
    EXPECT_TRUE(Log::Lines().empty());
    ASSERT_TRUE(storage.Save({{"SoundOn", 1}}));
  }
  EXPECT_EQ(FilePreferenceStorage(nested).Load(), PreferenceMap({{"SoundOn", 1}}));
}

TEST_F(FilePreferenceStorageTest, LeftoverTempFilesFromACrashAreIgnoredAndRemoved) {
  // The unnamed storage is gone at the end of the statement, which frees the store for the one
  // below.
  ASSERT_TRUE(FilePreferenceStorage(path_).Save({{"LastLevel", 2}}));
  Write(path_ + ".tmp", "{\"format\":\"tidyrush-pr");
  // A process id and a counter in the name, as left by some earlier process.
  Write(path_ + ".tmp-4242-7", "{\"format\":\"tidyrush-pr");
  FilePreferenceStorage storage(path_);
  // The finished store wins over the half-written files beside it, and by the time Load returns
  // they have been deleted.
  EXPECT_EQ(storage.Load(), PreferenceMap({{"LastLevel", 2}}));
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FilePreferenceStorageTest, DamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  Log::SetEcho(false);
  const std::string valid = R"({"format":"tidyrush-prefs","version":1,"values":{"a":{"int":5}}})";
  // The cases run from no content at all to sound JSON of the wrong shape. A newer version counts
  // as damage too: it is set aside, not read as if it were version 1.
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"not JSON", "LastLevel=3"},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"array", "[1,2,3]"},
      {"other format", R"({"format":"other","version":1,"values":{}})"},
      {"format not text", R"({"format":7,"version":1,"values":{}})"},
      {"newer version", R"({"format":"tidyrush-prefs","version":2,"values":{}})"},
      {"values not an object", R"({"format":"tidyrush-prefs","version":1,"values":[]})"},
      {"format not UTF-8", "{\"format\":\"tidyrush-prefs\xff\",\"version\":1,\"values\":{}}"},
  };
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    // A new folder for each case, so the set-aside file is numbered 1 every time.
    fs::create_directories(dir_);
    Write(path_, text);
    auto before = Log::LastSequence();

    Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));

    EXPECT_TRUE(Preferences::Values().empty());
    auto errors = ErrorsSince(before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(path_), std::string::npos) << errors[0].text;
    // The damaged file is moved, not copied, which leaves the path free for the next save.
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(Read(path_ + ".corrupt-1"), text);
    Statics::ResetAll();
  }
}

TEST_F(FilePreferenceStorageTest, RepeatedDamageNeverOverwritesAnEarlierSetAsideFile) {
  Log::SetEcho(false);
  // One storage lives through both rounds of damage, so setting a file aside must leave it able to
  // save again.
  FilePreferenceStorage storage(path_);
  Write(path_, "first damage");
  EXPECT_TRUE(storage.Load().empty());
  ASSERT_TRUE(storage.Save({{"LastLevel", 4}}));
  EXPECT_EQ(storage.Load(), PreferenceMap({{"LastLevel", 4}}));
  Write(path_, "second damage");
  EXPECT_TRUE(storage.Load().empty());

  EXPECT_EQ(Read(path_ + ".corrupt-1"), "first damage");
  // The number goes up past names already taken: "first damage" holds 1, so the second file gets
  // 2.
  EXPECT_EQ(Read(path_ + ".corrupt-2"), "second damage");
  EXPECT_EQ(ErrorsSince(0).size(), 2u);
}

TEST_F(FilePreferenceStorageTest, FailedSaveReportsFailureAndKeepsTheOldStore) {
  Log::SetEcho(false);
  FilePreferenceStorage storage(path_);
  ASSERT_TRUE(storage.Save({{"LastLevel", 1}}));
  const std::string before = Read(path_);

  // The byte c3 opens a two-byte UTF-8 character, but 28 cannot continue one. The text therefore
  // cannot be written as JSON, and Save must return false before it touches the store.
  EXPECT_FALSE(storage.Save({{"bad text", std::string("\xc3\x28")}}));
  EXPECT_EQ(Read(path_), before);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));

  // The folder turns into a file while the game runs.
  std::string blocked = (dir_ / "blocker" / "prefs.json").string();
  // Attached while the path can still be used, so that it is the save, not the load, that meets
  // the obstacle.
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(blocked));
  fs::remove_all(dir_ / "blocker");
  Write((dir_ / "blocker").string(), "a file where a folder should be");
  Preferences::SetInt("LastLevel", 2);
  // Taken after Attach, so the count below covers Save alone. Preferences::Save hands nothing back
  // here; the log is where its failure shows.
  auto sequence = Log::LastSequence();
  Preferences::Save();
  auto errors = ErrorsSince(sequence);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(blocked), std::string::npos) << errors[0].text;
}

// The child saves as fast as it can, every save holding a generation and
// values derived from it; the parent kills it at random moments. Whatever
// moment the kill lands on, the file must hold one whole generation, never
// older than the last one seen.
struct Generation {
  // Depends on nothing but the number, so the parent can rebuild the whole map from the generation
  // it reads back. Generation 27 gives half 13.5 and 20027 times 'b' (27 % 26 = 1). Length and
  // letter change from one generation to the next, so a mix of two would not compare equal.
  static PreferenceMap Values(int generation) {
    return {{"generation", generation},
            {"half", static_cast<float>(generation) / 2.0f},
            {"label", "generation " + std::to_string(generation)},
            // Spans several disk blocks, so a torn write could show.
            {"padding", std::string(20000 + generation % 977, static_cast<char>('a' + generation % 26))}};
  }
};

// Tells the parent through `ready` once loaded, so the kill delays are
// measured from the first save and not from a slow fork.
[[noreturn]] void SaveForever(const std::string& path, int ready) {
  Log::SetEcho(false);
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path));
  // Saving into memory would prove nothing: the store must be this child's.
  if (Preferences::StorageRefused()) ::_exit(2);
  char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(1);
  ::close(ready);
  // Goes on from the generation found on disk, so the numbers keep rising from child to child and
  // the parent can demand that they never fall.
  for (int generation = Preferences::GetInt("generation") + 1;; ++generation) {
    for (const auto& [key, value] : Generation::Values(generation)) {
      if (auto* i = std::get_if<int>(&value)) Preferences::SetInt(key, *i);
      else if (auto* f = std::get_if<float>(&value)) Preferences::SetFloat(key, *f);
      else Preferences::SetString(key, std::get<std::string>(value));
    }
    // One save for all the values set above, so a whole generation is written at a time.
    Preferences::Save();
  }
}

TEST_F(FilePreferenceStorageTest, KillingTheProcessMidSaveLeavesTheOldOrTheNewStore) {
  constexpr int kKills = 200;
  // On a busy machine a save can outlast most kill delays, so the kills go
  // on (up to a bound) until enough saves completed and enough kills landed
  // during one for the run to prove something.
  constexpr int kMostKills = 2000;
  constexpr int kSavesWanted = 10;
  constexpr int kKillsDuringWriteWanted = 5;
  // A fixed seed repeats the same row of delays; where in a save each kill lands still varies.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delayMicros(0, 5000);
  int lastGeneration = 0;
  int killsDuringWrite = 0;
  const auto enough = [&] { return lastGeneration >= kSavesWanted && killsDuringWrite >= kKillsDuringWriteWanted; };

  // Makes at least 200 kills, then goes on until enough() holds, and stops at 2000 whatever
  // happened.
  for (int kill = 0; kill < kMostKills && (kill < kKills || !enough()); ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SaveForever does not return, so the child cannot run on into the rest of this test.
    if (child == 0) {
      ::close(ready[0]);
      SaveForever(path_, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits until the child has loaded the store. The parent has closed its own write end, so if
    // the child dies early this returns 0 instead of blocking for good.
    bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // The child must be gone before the file is read: until then it could still be writing or hold
    // the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that left through _exit was not ended by a signal, so this also catches a refused
    // store.
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "the saving child stopped on its own";
    // A leftover temporary file means the kill fell inside a save. It has to be counted before
    // Load, which deletes such files.
    killsDuringWrite += !TempFiles().empty();

    auto sequence = Log::LastSequence();
    PreferenceMap loaded = FilePreferenceStorage(path_).Load();
    ASSERT_TRUE(ErrorsSince(sequence).empty()) << "after kill " << kill;
    // An empty store is right only as long as no save has been seen; later it would mean lost
    // progress.
    if (loaded.empty()) {
      ASSERT_EQ(lastGeneration, 0) << "the store vanished after kill " << kill;
      continue;
    }
    int generation = std::get<int>(loaded.at("generation"));
    // Equal is fine: the child may have been killed before it finished a single save.
    ASSERT_GE(generation, lastGeneration) << "after kill " << kill;
    ASSERT_EQ(loaded, Generation::Values(generation)) << "after kill " << kill;
    lastGeneration = generation;
  }

  // Guards against a pass that proves nothing; loose, since disks and load vary.
  EXPECT_GE(lastGeneration, kSavesWanted) << "too few saves completed";
  EXPECT_GE(killsDuringWrite, kKillsDuringWriteWanted) << "too few kills landed during a save";
  // No kill in the whole run left a file that a load took for damaged.
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
}
TEST_F(FilePreferenceStorageTest, AnUnreadableValueIsDroppedAloneTheFileKeptAsideAndTheRestWrittenBack) {
  Log::SetEcho(false);
  // LastLevel holds its int as text, which makes that one value unreadable; the other two are
  // sound.
  const std::string text =
      R"({"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":"5"},"TUTORIAL":{"int":1},"SoundOn":{"int":0}}})";
  const PreferenceMap kept{{"TUTORIAL", 1}, {"SoundOn", 0}};
  Write(path_, text);
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
  EXPECT_EQ(Preferences::Values(), kept);
  // The store stays writable because the full original, bad value included, is safe in the
  // set-aside copy.
  EXPECT_FALSE(Preferences::StorageRefused());
  const auto errors = ErrorsSince(0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("\"LastLevel\""), std::string::npos) << errors[0].text;
  EXPECT_EQ(Read(path_ + ".corrupt-1"), text);

  Statics::ResetAll();
  // The silence below is the proof: had the bad value still been in the file, this second load
  // would report it again. No Save was called in between.
  const auto sequence = Log::LastSequence();
  EXPECT_EQ(FilePreferenceStorage(path_).Load(), kept) << "what could be read is on disk already";
  EXPECT_TRUE(Log::Since(sequence).empty());
}

// Saving would replace the only copy of what could not be read.
TEST_F(FilePreferenceStorageTest, ADamagedStoreThatCannotBeKeptAsideIsLeftAsItIsAndTheGamePlaysOnMemory) {
  Log::SetEcho(false);
  // So long a name that "<name>.corrupt-1" passes the longest name a folder can hold.
  const std::string path = (dir_ / std::string(248, 's')).string();
  const std::pair<std::string, PreferenceMap> cases[] = {
      {"LastLevel=3", {}},
      {R"({"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":"5"},"TUTORIAL":{"int":1}}})",
       {{"TUTORIAL", 1}}},
  };
  for (const auto& [text, kept] : cases) {
    SCOPED_TRACE(text);
    Write(path, text);
    // Contains searches the whole log, so a line left from the first case would satisfy the
    // second.
    Log::Clear();
    Preferences::Attach(std::make_unique<FilePreferenceStorage>(path));
    EXPECT_EQ(Preferences::Values(), kept);
    EXPECT_TRUE(Preferences::StorageRefused());
    EXPECT_TRUE(Log::Contains("could not be kept aside"));
    // The change lives in memory alone: the save below must leave the file's text as it was.
    Preferences::SetInt("LastLevel", 3);
    Preferences::Save();
    EXPECT_EQ(Read(path), text);
    Statics::ResetAll();
  }
}

// Mode covers both the kind of file and its permissions. The inode gives away a file replaced by
// rename even when the contents are the same.
struct PathFacts {
  mode_t mode;
  ino_t inode;
  off_t size;
};
PathFacts FactsOf(const std::string& path) {
  // lstat describes a link itself. Following it would fail for the link that points to itself.
  struct stat info {};
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return {info.st_mode, info.st_ino, info.st_size};
}

// Saving renames over whatever the path holds and opening a FIFO waits for a
// writer: the store path must be a file, and one the game may write.
TEST_F(FilePreferenceStorageTest, APathThatIsNotAWritableFileOfAtMostOneMegabyteIsNeverTouched) {
  Log::SetEcho(false);
  const std::string store = R"({"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":4}}})";
  // Each make runs after the folder has been emptied and puts one unsuitable thing at path_. The
  // large file has (1 << 20) + 1 = 1048577 bytes, one past the limit. The read-only file is the
  // one case with values to read: it loads, but is refused for saving.
  const struct {
    const char* name;
    std::function<bool()> make;  // false: cannot be made here
    PreferenceMap read;
  } cases[] = {
      {"folder", [&] { return fs::create_directory(path_) && (Write(path_ + "/inside", "x"), true); }, {}},
      {"FIFO", [&] { return ::mkfifo(path_.c_str(), 0644) == 0; }, {}},
      {"device", [&] { return ::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, {}},
      {"link to itself", [&] { return ::symlink("prefs.json", path_.c_str()) == 0; }, {}},
      {"larger than 1 MB", [&] { return Write(path_, std::string((1 << 20) + 1, ' ')), true; }, {}},
      {"read-only file", [&] { return Write(path_, store), ::chmod(path_.c_str(), 0444) == 0; }, {{"LastLevel", 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (!c.make()) {
      // A case that cannot be set up fails the test instead of being passed over, and the
      // remaining cases still run.
      ADD_FAILURE() << "could not make a " << c.name << ": " << std::strerror(errno);
      continue;
    }
    const PathFacts before = FactsOf(path_);
    // Only a regular file is read: opening the FIFO would wait for a writer.
    const std::string contents = S_ISREG(before.mode) ? Read(path_) : "";
    Log::Clear();

    Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
    EXPECT_EQ(Preferences::Values(), c.read);
    EXPECT_TRUE(Preferences::StorageRefused());
    const auto errors = ErrorsSince(0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(path_), std::string::npos) << errors[0].text;
    Preferences::SetInt("LastLevel", 6);
    Preferences::Save();

    const PathFacts after = FactsOf(path_);
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.size, before.size);
    if (S_ISREG(before.mode)) {
      EXPECT_EQ(Read(path_), contents);
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename().string());
    // The whole listing is compared, so a stray file of any name would show.
    EXPECT_EQ(files, std::vector<std::string>{"prefs.json"}) << "nothing set aside, no temporary file";
    Statics::ResetAll();
  }
}

TEST_F(FilePreferenceStorageTest, ASymbolicLinkIsFollowedToItsTargetAndStaysALink) {
  Log::SetEcho(false);
  const std::string target = (dir_ / "real" / "store.json").string();
  fs::create_directories(dir_ / "real");
  // A relative link target counts from the link's own folder. The link is made once and serves
  // both rounds, dangling whenever the target is missing.
  ASSERT_EQ(::symlink("real/store.json", path_.c_str()), 0);
  for (bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "target exists" : "target not made yet");
    // Clears what the round before saved; in the first round there is nothing to remove, which is
    // no error.
    fs::remove(target);
    if (targetExists) {
      ASSERT_TRUE(FilePreferenceStorage(target).Save({{"LastLevel", 3}}));
    }
    Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
    EXPECT_EQ(Preferences::GetInt("LastLevel", 0), targetExists ? 3 : 0);
    Preferences::SetInt("LastLevel", 5);
    Preferences::Save();
    // The save has to replace the target. A rename onto path_ itself would turn the link into a
    // plain file and leave the target stale.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(nlohmann::json::parse(Read(target))["values"]["LastLevel"]["int"], 5);
    EXPECT_FALSE(Preferences::StorageRefused());
    Statics::ResetAll();
  }
  EXPECT_TRUE(ErrorsSince(0).empty());
}

// Two copies on one store: the second reads the player's progress but saves
// none of its own, since each save replaces the whole file.
TEST_F(FilePreferenceStorageTest, ASecondCopyOnTheSameStoreIsToldSoAndNeverWritesIt) {
  Log::SetEcho(false);
  // Held by pointer so that the test can end this copy midway, while the other one comes and goes.
  auto first = std::make_unique<FilePreferenceStorage>(path_);
  EXPECT_TRUE(first->Load().empty());
  ASSERT_TRUE(first->Save({{"LastLevel", 5}, {"SoundOn", 1}}));
  const std::string saved = Read(path_);

  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
  EXPECT_TRUE(Preferences::StorageRefused());
  // Refused for writing, yet the saved progress is still read.
  EXPECT_EQ(Preferences::GetInt("LastLevel"), 5);
  const auto errors = ErrorsSince(0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("in use by another copy of the game"), std::string::npos) << errors[0].text;
  Preferences::SetInt("SoundOn", 0);
  Preferences::Save();
  EXPECT_EQ(Read(path_), saved);
  Statics::ResetAll();

  // The second copy's coming and going must not cost the first its hold on the store.
  EXPECT_TRUE(first->Save({{"LastLevel", 6}}));
  first.reset();
  FilePreferenceStorage next(path_);
  EXPECT_EQ(next.Load(), PreferenceMap({{"LastLevel", 6}}));
  EXPECT_TRUE(next.Writable()) << "the store is free once the first copy has gone";
}

// Another hand (a copy of the game without the lock, a person restoring a
// backup) wrote more progress while the game ran.
TEST_F(FilePreferenceStorageTest, ASaveNeverLowersTheProgressTheFileHolds) {
  // Names the keys for which the higher of the file's and the game's value wins; SoundOn is left
  // out on purpose to show the contrast.
  Preferences::KeepHighest("LastLevel");
  Preferences::KeepHighest("TUTORIAL");
  Preferences::Attach(std::make_unique<FilePreferenceStorage>(path_));
  Preferences::SetInt("LastLevel", 2);
  Preferences::SetInt("SoundOn", 1);
  Preferences::Save();
  // Written past the storage, so the running game knows nothing of it until its next save.
  Write(path_, R"({"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":7},"TUTORIAL":{"int":1},"SoundOn":{"int":0}}})");
  Preferences::SetInt("LastLevel", 3);
  Preferences::Save();
  // LastLevel is 3 in the game and 7 in the file, so 7 stays. TUTORIAL is found in the file alone
  // and is kept. SoundOn has no such rule, so the game's 1 replaces the file's 0.
  EXPECT_EQ(FilePreferenceStorage(path_).ReadBack(), PreferenceMap({{"LastLevel", 7}, {"TUTORIAL", 1}, {"SoundOn", 1}}));
  // The higher value is taken into memory too, so the running game continues from 7.
  EXPECT_EQ(Preferences::GetInt("LastLevel"), 7);
}
}  // namespace
