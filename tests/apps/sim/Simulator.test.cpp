// The simulator as a user runs it: a process with a script, its output and its exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {
// What one finished run leaves for the checks. An exit code of -1 means the process did not end by
// itself, so it cannot pass for the 0, 1 or 2 the tests expect.
struct SimRun {
  int exitCode;
  std::string output;  // standard output and error together
};

// Without a script, the flags alone choose what the simulator does.
SimRun RunSim(const std::string& script, const std::string& flags = "") {
  // The process number keeps test processes that run side by side from overwriting each other's
  // script. Within one process the runs follow one another, so one name is enough.
  const std::string path = std::string(TIDY_BINARY_DIR) + "/sim-test-" + std::to_string(::getpid()) + ".sim";
  // The unnamed stream closes at the end of the statement, so the script is fully on disk before
  // the simulator opens it.
  if (!script.empty()) std::ofstream(path) << script;
  // A shell splits this line, so `flags` may hold several options and even a redirection, as in
  // "--script - < /dev/zero".
  const std::string command =
      std::string(TIDY_SIM_PATH) + " " + flags + (script.empty() ? "" : " --script " + path) + " 2>&1";
  SimRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  // The output is read to its end before pclose, which closes the reading end: a simulator still
  // printing then would be ended by SIGPIPE and its last lines lost.
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
  const int status = ::pclose(pipe);
  // pclose returns a wait status and not the exit code itself: on Linux an exit code of 2 arrives
  // as 512, from which WEXITSTATUS takes the 2.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!script.empty()) std::remove(path.c_str());
  return run;
}

// The scripts under tests/sim are examples a person can run too.
TEST(SimulatorTest, TheCheckedInScriptsPass) {
  for (const char* name : {"game-data.sim", "demo.sim", "services.sim"}) {
    std::ifstream file(std::string(TIDY_SOURCE_DIR) + "/tests/sim/" + name);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration. A script file that cannot be opened gives an empty string; RunSim then passes
    // no --script and the simulator exits with 2, so the test fails.
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.output;
  }
}

TEST(SimulatorTest, AFailedExpectationPrintsTheLineExpectedAndActualAndExitsOne) {
  // Level 2 gives 270, so asking for at least 271 misses by one.
  SimRun run = RunSim("set GameData.CurrentLevel 2\ncall GameData.SetNewLevel\nexpect GameData.TimeLeft >= 271\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("GameData.TimeLeft >= 271"), std::string::npos);
  // The script nowhere says 270, so this text shows that the actual value was printed beside the
  // expected one.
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

TEST(SimulatorTest, ValuesThatWouldBreakTheSimulatorAreRefusedWithTheirLine) {
  // Nested 200,000 deep, it overflowed the stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Both ways a script hands over a value are tried, as expect and set word their refusal
  // differently. The set case wraps the deep value in one more list, and its message is matched
  // without the line number.
  const std::pair<std::string, const char*> cases[] = {
      {"expect GameData.TimeLeft == " + deep + "\n", "line 1: the value is nested deeper than 256 levels"},
      {"set RoomScene.ToolActionsLeft [" + deep + "]\n", "is not a value for RoomScene.ToolActionsLeft"},
      // A room that does not exist would be entered empty with its clock running.
      {"set RoomScene.selectedRoom 9\nload Room\n",
       "line 1: '9' is not a value for RoomScene.selectedRoom, which takes 1 to 8"},
  };
  for (const auto& [script, message] : cases) {
    SimRun run = RunSim(script);
    // The first two scripts are over 400,000 characters long, so a failure shows only their
    // beginning, and the output is cut below for the same reason.
    EXPECT_EQ(run.exitCode, 2) << script.substr(0, 40);
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output.substr(0, 300);
  }
}

TEST(SimulatorTest, AScriptIsARegularFileOrStandardInput) {
  // A directory, a device that never ends and one that is empty at once: read as scripts, the
  // second would never finish and the third would look like a script with nothing to do.
  for (const char* path : {"/tmp", "/dev/zero", "/dev/null"}) {
    // With an empty script RunSim adds no --script of its own, so the path given here is the only
    // one.
    SimRun run = RunSim("", std::string("--script ") + path);
    EXPECT_EQ(run.exitCode, 2) << path;
    EXPECT_NE(run.output.find(std::string("the script '") + path + "' is not a file"), std::string::npos) << run.output;
  }
  SimRun piped = RunSim("", "--script - < /dev/zero");
  EXPECT_EQ(piped.exitCode, 2);
  EXPECT_NE(piped.output.find("line 1: longer than 1 MB"), std::string::npos) << piped.output;
}

// A start, a quit and a start again on the same store, as a player closes the game and comes back.
TEST(SimulatorTest, WhatAStartSavesIsThereAtTheNextStart) {
  const std::string store = std::string(TIDY_BINARY_DIR) + "/sim-restart-" + std::to_string(::getpid()) + ".json";
  // Process numbers come round again, so a store left by an earlier test process could have this
  // name and spoil the first start.
  std::remove(store.c_str());
  auto script = [](const char* name) {
    std::ifstream file(std::string(TIDY_SOURCE_DIR) + "/tests/sim/" + name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  // Both clocks are fixed: from 20:00 to 09:00 the next day the player is away for 13 hours and
  // over one midnight, whatever the day the test runs.
  SimRun first = RunSim(script("restart-first.sim"), "--store " + store + " --now 2026-03-14T20:00:00");
  // The second start reads what this one saved, so there is no point in going on without it.
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output.find("never run"), std::string::npos) << "nothing runs after quit: " << first.output;
  SimRun second = RunSim(script("restart-second.sim"), "--store " + store + " --now 2026-03-15T09:00:00");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  std::remove(store.c_str());
}

TEST(SimulatorTest, TheBackgroundRunsNoFrameAndPauseResumeAndQuitTakeNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"pause\nframes 1\n", "line 2: the game is in the background (resume first): frames 1"},
      {"pause\ntap 10 10\n", "line 2: the game is in the background"},
      {"pause\npause\n", "line 2: the game is in the background already"},
      {"resume\n", "line 1: the game is not in the background"},
      {"quit now\n", "line 1: quit takes nothing"},
  };
  for (auto [script, message] : cases) {
    SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 2) << script;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
  // No frame passes in the background, however long it lasts.
  SimRun run = RunSim("frames 3\npause\nwait 3600\nresume\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The three frames before the pause are all that count. At the 60 frames a second that wait runs
  // in the foreground, the hour would have brought the number to 216,003.
  EXPECT_EQ(nlohmann::json::parse(run.output.substr(0, run.output.find('\n')))["frame"], 3) << run.output;
}

TEST(SimulatorTest, CheckContentNamesEachSceneTheGameNeedsThatIsMissing) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(TIDY_BINARY_DIR) / ("sim-scenes-" + std::to_string(::getpid()));
  // The copy below does not overwrite, so files left under this name would make it throw.
  fs::remove_all(content);
  // The scenes are deleted from a copy, so the checked-in content stays whole for the other tests.
  fs::copy(fs::path(TIDY_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  fs::remove(content / "Scenes/Home.json");
  fs::remove(content / "Scenes/Splash.json");
  SimRun run = RunSim("", "--check-content --content " + content.string());
  fs::remove_all(content);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // Two scenes are missing at once, so the check has to go on after the first one it reports.
  for (const char* scene : {"Home", "Splash"})
    EXPECT_NE(run.output.find(std::string("Scenes/") + scene + ".json: no such file: the game needs the scene '" +
                              scene + "'"),
              std::string::npos)
        << run.output;
}

TEST(SimulatorTest, DumpPrintsOneJsonLineWithStaticsTimeAndTheLogSinceTheLastDump) {
  SimRun run = RunSim("frames 30\ndump\nwait 1\ndump\n");
  // Error text in place of JSON would make the parser throw, so the exit code is asserted first.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::size_t newline = run.output.find('\n');
  auto first = nlohmann::json::parse(run.output.substr(0, newline));
  // All that follows the first newline must be one JSON value; the newline at its end is only
  // white space. A third line of output would make the parser throw and fail the test.
  auto second = nlohmann::json::parse(run.output.substr(newline + 1));
  EXPECT_EQ(first["frame"], 30);
  // A frame lasts a sixtieth of a second, so 30 frames make 0.5 s, and the wait of one second adds
  // 60 more for 90 in the second dump.
  EXPECT_NEAR(first["time"].get<double>(), 0.5, 1e-9);
  EXPECT_EQ(second["frame"], 90);
  EXPECT_EQ(second["statics"]["GameData.TimeLeft"], 285);
  EXPECT_TRUE(second["log"].is_array());
}

TEST(SimulatorTest, BadOptionsAreRefusedWithUsage) {
  // 18446744073709551616 is 2 to the 64th, one more than 64 unsigned bits can hold. A minus sign
  // is refused as well, where C's own unsigned parsing would wrap -1 round to the largest number.
  for (const char* flags : {"--screen 12", "--now 2026-13-01T00:00:00", "--seed x", "--seed 18446744073709551616",
                            "--seed -1", "--frobnicate 1"}) {
    // The script itself is valid, so the exit code can only come from the flags.
    SimRun run = RunSim("frames 1\n", flags);
    EXPECT_EQ(run.exitCode, 2) << flags;
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
  }
  // These run without a script, so the first case starts the simulator with no mode at all. The
  // room ranges break one rule each: below 1, backwards, above 8, and no range.
  const std::pair<const char*, const char*> cases[] = {
      {"", "choose one of --script, --autoplay and --check-content"},
      {"--autoplay --check-content", "choose one of"},
      {"--autoplay --rooms 0-3", "--rooms takes A-B with 1 <= A <= B <= 8"},
      {"--autoplay --rooms 5-2", "--rooms takes A-B"},
      {"--autoplay --rooms 3-9", "--rooms takes A-B"},
      {"--autoplay --rooms 3", "--rooms takes A-B"},
      {"--autoplay --soak 0", "--soak takes a number of rooms, at least 1"},
      {"--autoplay --soak ten", "--soak takes a number of rooms"},
      {"--autoplay --soak", "--soak needs a value"},
      {"--rooms 1-2", "--rooms and --soak go with --autoplay"},
      {"--check-content --soak 3", "--rooms and --soak go with --autoplay"},
      {"--autoplay --scene Home", "--scene goes with --script"},
  };
  for (auto [flags, message] : cases) {
    SimRun run = RunSim("", flags);
    EXPECT_EQ(run.exitCode, 2) << flags;
    EXPECT_NE(run.output.find(message), std::string::npos) << flags << ": " << run.output;
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
  }
}

TEST(SimulatorTest, HelpPrintsTheUsageOfEveryModeAndExitsZero) {
  SimRun run = RunSim("", "--help");
  EXPECT_EQ(run.exitCode, 0);
  // The two options with their placeholders check that the usage also shows what value they take.
  for (const char* option : {"--script", "--autoplay", "--rooms A-B", "--soak N", "--check-content"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

// One line per room played, in the form other tools read.
TEST(SimulatorTest, AutoplayPrintsOneLinePerRoomAndOpensLockedRoomsQuietly) {
  SimRun run = RunSim("", "--autoplay --rooms 2-2 --seed 2");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int left = -1;
  // sscanf returns how many numbers it stored, so 1 means that the output starts with exactly this
  // text up to the seconds left.
  EXPECT_EQ(std::sscanf(run.output.c_str(), "room 2: 27/27 tasks, %d s left\n", &left), 1) << run.output;
  EXPECT_GT(left, 0);
  EXPECT_EQ(run.output.find("room 1"), std::string::npos) << "room 1 was played to open room 2, not reported";
  // Standard error is part of the output, so a single newline also rules out warnings and progress
  // messages.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(SimulatorTest, ASoakPlaysTheRoomsOverAndWatchesTheHeap) {
  // Eleven rooms are one more than the ten after which the heap is reported, so both that report
  // and the one at the end must appear.
  SimRun run = RunSim("", "--autoplay --rooms 1-1 --soak 11");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::size_t lines = 0;
  // Stepping one character past each match lets the next search find the following line and not
  // the same one again.
  for (std::size_t at = 0; (at = run.output.find("room 1: 24/24 tasks", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 11u) << run.output;
  EXPECT_NE(run.output.find("heap after room 10: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("heap at the end, after room 11: "), std::string::npos) << run.output;
}

// A player back the next day meets the daily reward on the home screen: the
// bot collects it, and closes the sixth day's, which stays after collecting.
TEST(SimulatorTest, AutoplayGetsPastTheDailyRewardOfEveryStreakDay) {
  const std::string store = std::string(TIDY_BINARY_DIR) + "/sim-reward-" + std::to_string(::getpid()) + ".json";
  for (int day : {2, 6}) {
    SCOPED_TRACE("day " + std::to_string(day));
    // The store says the player had reached the day before and quit the evening before: for day 6
    // it holds 5, and the start on the next morning must leave 6.
    nlohmann::json values = {{"IsrivacyPolicyClicked", {{"int", 1}}},
                             {"LevelReward", {{"int", day - 1}}},
                             {"VremeQuit", {{"string", "2026-03-14T20:00:00"}}}};
    // Opening the file empties it, so the second pass does not see what the first one saved.
    std::ofstream(store) << nlohmann::json{{"format", "tidyrush-prefs"}, {"version", 1}, {"values", values}}.dump();
    SimRun run = RunSim("", "--autoplay --rooms 1-1 --store " + store + " --now 2026-03-15T09:00:00");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json after = nlohmann::json::parse(std::ifstream(store));
    EXPECT_EQ(after["values"]["LevelReward"]["int"], day) << "the panel was shown for day " << day;
  }
  std::remove(store.c_str());
}

// A room the bot cannot win fails the run, naming the task and why.
TEST(SimulatorTest, AutoplayFailsWithTheTaskThatCouldNotBeDone) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(TIDY_BINARY_DIR) / ("sim-content-" + std::to_string(::getpid()));
  fs::remove_all(content);
  // The scene is edited in a copy, so the checked-in room stays winnable.
  fs::copy(fs::path(TIDY_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  // The palm tree's windowsill moved out of reach, above the drag border.
  const fs::path scene = content / "Scenes/Room.json";
  nlohmann::json room = nlohmann::json::parse(std::ifstream(scene));
  // The references change `room` in place, so everything but the anchor is written back as it was
  // read. "children" is looked for first because the [] of a mutable json value would add the
  // missing member.
  for (auto& root : room["objects"])
    if (root.contains("children"))
      for (auto& canvas : root["children"])
        if (canvas["name"] == "ImageBG" || canvas["name"] == "HelpImageBG")
          for (auto& group : canvas["children"])
            if (group["name"] == "Room1")
              for (auto& anchor : group["children"])
                if (anchor["name"] == "E6") anchor["position"] = {0, 640};
  std::ofstream(scene) << room.dump();

  SimRun run = RunSim("", "--autoplay --rooms 1-1 --content " + content.string());
  // The copy goes before the checks, which need only the output already read.
  fs::remove_all(content);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("room 1: PalmTree (move, from A10) was not done by E6, which lies out of reach beyond the drag border"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("room 1: "), std::string::npos);
}
}  // namespace
