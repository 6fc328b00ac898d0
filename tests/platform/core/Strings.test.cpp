#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Object paths come from content and from test scripts, with stray slashes.
TEST(StringsTest, SplitPathSkipsEmptyNames) {
  const struct {
    const char* path;
    std::vector<std::string_view> parts;
  } cases[] = {
      {"", {}},
      {"/", {}},
      {"A", {"A"}},
      {"A/B/C", {"A", "B", "C"}},
      {"/A//B/", {"A", "B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Strings::SplitPath(c.path), c.parts) << '"' << c.path << '"';
}

// A replacement is not scanned again, so a `to` holding `from` cannot loop.
TEST(StringsTest, ReplaceAllReplacesEachOccurrenceOnce) {
  EXPECT_EQ(Strings::ReplaceAll("Cup_A_A", "_A", "_B"), "Cup_B_B");
  EXPECT_EQ(Strings::ReplaceAll("aa", "a", "aa"), "aaaa");
  EXPECT_EQ(Strings::ReplaceAll("Cup", "_A", "_B"), "Cup");
  EXPECT_EQ(Strings::ReplaceAll("Cup", "", "x"), "Cup");
}
