// The store as separate runs of the simulator meet it: a kill right after
// progress was made, and two copies of the game on one store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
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
  explicit LiveSim(const std::string& store) {
    int input[2];
    EXPECT_EQ(::pipe(input), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(input[0], STDIN_FILENO);
      ::close(input[0]);
      ::close(input[1]);
      // Quiet: the test reads the store, not the output.
      std::freopen("/dev/null", "w", stdout);
      ::execl(TIDY_SIM_PATH, TIDY_SIM_PATH, "--store", store.c_str(), "--script", "-", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    input_ = input[1];
  }
  ~LiveSim() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  void Send(const std::string& lines) {
    ASSERT_EQ(::write(input_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Ends the script; the exit code of the simulator.
  int Finish() {
    ::close(input_);
    input_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

struct SimRun {
  int exitCode;
  std::string output;
};

SimRun RunSim(const std::string& store, const std::string& script) {
  const std::string path = store + ".sim";
  std::ofstream(path) << script;
  const std::string command = std::string(TIDY_SIM_PATH) + " --verbose --store " + store + " --script " + path + " 2>&1";
  SimRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove(path);
  return run;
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
  const SimRun next = RunSim(store_, "call GameData.Init\nexpect GameData.LastLevel == 2\nexpect GameData.TutorialShown == 1\n");
  EXPECT_EQ(next.exitCode, 0) << next.output;
}

// The second copy is told, plays on memory and leaves the store to the first,
// whose progress it would otherwise set back.
TEST_F(StoreAcrossProcessesTest, ASecondCopyOnOneStoreIsToldAndTheFirstKeepsSaving) {
  LiveSim first(store_);
  first.Send("set GameData.CurrentLevel 1\ncall GameData.UnlockLevel\n");
  ASSERT_TRUE(StoreReaches(store_, "LastLevel", 2));

  const SimRun second = RunSim(store_,
                            "expect GameData.LastLevel == 2\nset GameData.CurrentLevel 2\ncall GameData.UnlockLevel\n"
                            "");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos) << second.output;
  EXPECT_EQ(StoredInt(store_, "LastLevel"), 2) << "the second copy wrote the store";

  first.Send("set GameData.CurrentLevel 2\ncall GameData.UnlockLevel\n");
  ASSERT_TRUE(StoreReaches(store_, "LastLevel", 3));
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(StoredInt(store_, "LastLevel"), 3);

  const SimRun after = RunSim(store_, "expect GameData.LastLevel == 3\n");
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(after.output.find("in use"), std::string::npos) << "the store is free once the first copy has ended";
}
}  // namespace
