// The store as separate runs of the simulator meet it: a kill right after
// progress was made, and two copies of the game on one store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

// A simulator that reads its script from a pipe, so the test decides when it
// gets its next line and can kill it in between.
class LiveSim {
 public:
  // `verbose`: the game's log goes to the output, which Finish returns.
  explicit LiveSim(const std::string& store, bool verbose = false) {
    int input[2];
    int output[2];
    EXPECT_EQ(::pipe(input), 0);
    EXPECT_EQ(::pipe(output), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(input[0], STDIN_FILENO);
      ::dup2(output[1], STDOUT_FILENO);
      ::dup2(output[1], STDERR_FILENO);
      for (int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
      ::execl(TIDY_SIM_PATH, TIDY_SIM_PATH, "--store", store.c_str(), "--script", "-",
              verbose ? "--verbose" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = output[0];
  }
  ~LiveSim() {
    if (pid_ > 0) Kill();
    for (int fd : {input_, output_})
      if (fd >= 0) ::close(fd);
  }
  void Send(const std::string& lines) {
    ASSERT_EQ(::write(input_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  struct Result {
    int exitCode;
    std::string output;
  };
  // Ends the script and waits for the simulator to end.
  Result Finish() {
    ::close(input_);
    input_ = -1;
    Result result{-1, ""};
    std::array<char, 4096> buf{};
    for (ssize_t n; (n = ::read(output_, buf.data(), buf.size())) > 0;) result.output.append(buf.data(), n);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

// A whole run: the script, then the end.
LiveSim::Result RunSim(const std::string& store, const std::string& script) {
  LiveSim sim(store, true);
  sim.Send(script);
  return sim.Finish();
}

int StoredInt(const std::string& store, const std::string& key) {
  std::ifstream file(store);
  const auto doc = nlohmann::json::parse(file, nullptr, false);
  if (doc.is_discarded() || !doc.contains("values") || !doc["values"].contains(key)) return 0;
  return doc["values"][key].value("int", 0);
}

// Until the store holds the value or a few seconds have passed.
bool StoreReaches(const std::string& store, const std::string& key, int value) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    if (StoredInt(store, key) == value) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class StoreAcrossProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(TIDY_BINARY_DIR) / ("sim-store-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_ = (dir_ / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string store_;
};

TEST_F(StoreAcrossProcessesTest, AKillRightAfterARoomIsUnlockedAndTheTutorialEndsKeepsBoth) {
  {
    LiveSim game(store_);
    game.Send("set GameData.CurrentLevel 1\ncall GameData.UnlockLevel\ncall GameData.TuturialOver\n");
    EXPECT_TRUE(StoreReaches(store_, "LastLevel", 2)) << "the unlocked room was not saved";
    EXPECT_TRUE(StoreReaches(store_, "TUTORIAL", 1)) << "the tutorial's end was not saved";
    game.Kill();
  }
  const LiveSim::Result next = RunSim(store_, "call GameData.Init\nexpect GameData.LastLevel == 2\nexpect GameData.TutorialShown == 1\n");
  EXPECT_EQ(next.exitCode, 0) << next.output;
}

// The second copy is told, plays on memory and leaves the store to the first,
// whose progress it would otherwise set back.
TEST_F(StoreAcrossProcessesTest, ASecondCopyOnOneStoreIsToldAndTheFirstKeepsSaving) {
  LiveSim first(store_);
  first.Send("set GameData.CurrentLevel 1\ncall GameData.UnlockLevel\n");
  ASSERT_TRUE(StoreReaches(store_, "LastLevel", 2));

  const LiveSim::Result second = RunSim(store_,
                            "expect GameData.LastLevel == 2\nset GameData.CurrentLevel 2\ncall GameData.UnlockLevel\n"
                            "");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos) << second.output;
  EXPECT_EQ(StoredInt(store_, "LastLevel"), 2) << "the second copy wrote the store";

  first.Send("set GameData.CurrentLevel 2\ncall GameData.UnlockLevel\n");
  ASSERT_TRUE(StoreReaches(store_, "LastLevel", 3));
  EXPECT_EQ(first.Finish().exitCode, 0);
  EXPECT_EQ(StoredInt(store_, "LastLevel"), 3);

  const LiveSim::Result after = RunSim(store_, "expect GameData.LastLevel == 3\n");
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(after.output.find("in use"), std::string::npos) << "the store is free once the first copy has ended";
}
}  // namespace
