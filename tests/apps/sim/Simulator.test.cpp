// The simulator as a user runs it: a process with a script, its output and its exit code.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {
struct SimRun {
  int exitCode;
  std::string output;  // standard output and error together
};

SimRun RunSim(const std::string& script, const std::string& flags = "") {
  const std::string path = std::string(TIDY_BINARY_DIR) + "/sim-test-" + std::to_string(::getpid()) + ".sim";
  std::ofstream(path) << script;
  const std::string command = std::string(TIDY_SIM_PATH) + " " + flags + " --script " + path + " 2>&1";
  SimRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::remove(path.c_str());
  return run;
}

// The scripts under tests/sim are examples a person can run too.
TEST(SimulatorTest, TheCheckedInScriptsPass) {
  for (const char* name : {"game-data.sim", "demo.sim", "services.sim"}) {
    std::ifstream file(std::string(TIDY_SOURCE_DIR) + "/tests/sim/" + name);
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
  }
}

TEST(SimulatorTest, AFailedExpectationPrintsTheLineExpectedAndActualAndExitsOne) {
  SimRun run = RunSim("set GameData.CurrentLevel 2\ncall GameData.SetNewLevel\nexpect GameData.TimeLeft >= 271\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("GameData.TimeLeft >= 271"), std::string::npos);
  EXPECT_NE(run.output.find("270"), std::string::npos);
}

TEST(SimulatorTest, BadLinesStopTheScriptWithTheirNumberAndExitTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait soon\n", "line 1: wait takes a number of seconds"},
      {"frames -3\n", "line 1: frames takes a whole number"},
      {"set GameData.CurrentLevel three\n", "line 1: 'three' is not a value for GameData.CurrentLevel"},
      {"expect GameData.TimeLeft ~ 3\n", "line 1: unknown operator '~'"},
      {"expect Nope.nothing == 3\n", "line 1: unknown static 'Nope.nothing'"},
      {"call GameData.Fly\n", "line 1: unknown operation 'GameData.Fly'"},
      {"# a comment\n\nload\n", "line 3: load takes one scene name"},
  };
  for (auto [script, message] : cases) {
    SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 2) << script;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
}

TEST(SimulatorTest, DumpPrintsOneJsonLineWithStaticsTimeAndTheLogSinceTheLastDump) {
  SimRun run = RunSim("frames 30\ndump\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::size_t newline = run.output.find('\n');
  auto first = nlohmann::json::parse(run.output.substr(0, newline));
  auto second = nlohmann::json::parse(run.output.substr(newline + 1));
  EXPECT_EQ(first["frame"], 30);
  EXPECT_NEAR(first["time"].get<double>(), 0.5, 1e-9);
  EXPECT_EQ(second["frame"], 90);
  EXPECT_EQ(second["statics"]["GameData.TimeLeft"], 285);
  EXPECT_TRUE(second["log"].is_array());
}

TEST(SimulatorTest, BadOptionsAreRefusedWithUsage) {
  for (const char* flags : {"--screen 12", "--now 2026-13-01T00:00:00", "--seed x", "--frobnicate 1"}) {
    SimRun run = RunSim("frames 1\n", flags);
    EXPECT_EQ(run.exitCode, 2) << flags;
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
  }
}
}  // namespace
