// What a script may hold: any UTF-8 text, and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {
struct Outcome {
  int exitCode = -1;
  std::string output;
};

Outcome RunScript(const std::string& script) {
  const std::string path = testing::TempDir() + "script-text-" + std::to_string(::getpid()) + ".sim";
  std::ofstream(path, std::ios::binary) << script;
  Outcome outcome;
  FILE* pipe = ::popen((std::string(TIDY_SIM_PATH) + " --script " + path + " 2>&1").c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::remove(path.c_str());
  return outcome;
}

TEST(ScriptTextTest, UnicodeTextIsSetAndCompared) {
  const Outcome run = RunScript("set DemoAdNetwork.rewardType pièces d'or ✨\n"
                                "expect DemoAdNetwork.rewardType == \"pièces d'or ✨\"\n"
                                "expect DemoAdNetwork.rewardType != \"gold\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A stray byte used to reach the JSON writer of a failed expectation or a
// dump, which threw and ended the simulator without a word.
TEST(ScriptTextTest, ALineThatIsNotUtf8IsRefusedWithItsNumber) {
  for (const char* bad : {"expect DemoAdNetwork.rewardType == \x8c\n", "set DemoAdNetwork.rewardType caf\xe9\ndump\n",
                          "# \xed\xa0\x80 a surrogate\n"}) {
    const Outcome run = RunScript(std::string("frames 1\n") + bad);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("line 2: not UTF-8 text"), std::string::npos) << run.output;
  }
}
}  // namespace
