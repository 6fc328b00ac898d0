/*
 * Writes analytics events to a file of JSON lines and reads it back to check that they are
 * appended at once and survive reopening, and that a path that cannot be opened costs one warning.
 * The tests work in a folder of their own, removed before and after each of them.
 */
#include "platform/backends/common/JsonLinesAnalyticsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Statics.h"

namespace {
class JsonLinesAnalyticsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Statics::ResetAll();
    Log::Clear();
    Log::SetEcho(false);
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::path(TIDY_BINARY_DIR) / ("analytics-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::vector<std::string> LinesOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path folder;
};

TEST_F(JsonLinesAnalyticsFileTest, EventsAreAppendedOnePerLineInAFolderMadeForThem) {
  // Neither folder level exists yet; both must be made.
  const auto path = folder / "deep" / "analytics.jsonl";
  {
    JsonLinesAnalyticsFile file(path.string());
    file.Write(R"({"event":"a"})");
    file.Write(R"({"event":"b"})");
    // Read while the writer is still open, so unflushed lines would be missed.
    EXPECT_EQ(LinesOf(path).size(), 2u) << "written as they come, not at the end";
  }
  JsonLinesAnalyticsFile reopened(path.string());
  reopened.Write(R"({"event":"c"})");
  EXPECT_EQ(LinesOf(path), (std::vector<std::string>{R"({"event":"a"})", R"({"event":"b"})", R"({"event":"c"})"}));
}

TEST_F(JsonLinesAnalyticsFileTest, AFileThatCannotBeOpenedIsReportedOnceAndItsEventsDropped) {
  // A directory already stands at the file's path, so opening it for writing fails.
  std::filesystem::create_directories(folder / "taken");
  JsonLinesAnalyticsFile file((folder / "taken").string());
  file.Write("{}");
  file.Write("{}");
  int warnings = 0;
  for (const auto& line : Log::Since(0)) warnings += line.text.find("Analytics: cannot open") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}
}  // namespace
