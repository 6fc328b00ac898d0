/*
 * Drives a small registry of static fields by name: five fields of different types are written
 * from text, read back as JSON and then reset together. The accepted writes come first, so the
 * refused ones run against changed values and the final reset has something to undo.
 */
#include "platform/core/Statics.h"

#include <gtest/gtest.h>

namespace {
struct Sample {
  static inline int level = 1;
  static inline float speed = 0.5f;
  static inline bool paused = true;
  static inline std::string name = "start";
  static inline std::array<int, 3> counts{0, 0, 0};
};
const StaticsRegistrar kSample([] {
  Statics::Register("Sample.level", Sample::level);
  Statics::Register("Sample.speed", Sample::speed);
  Statics::Register("Sample.paused", Sample::paused);
  Statics::Register("Sample.name", Sample::name);
  Statics::Register("Sample.counts", Sample::counts);
});

TEST(StaticsTest, WritesParseByTypeAndResetRestoresProgramStartValues) {
  struct Case {
    const char* name;
    const char* text;
    nlohmann::json expected;
  };
  const Case good[] = {{"Sample.level", "8", 8},        {"Sample.speed", "1.25", 1.25},
                       {"Sample.paused", "false", false}, {"Sample.name", "hello world", "hello world"},
                       {"Sample.counts", "[2,0,1]", {2, 0, 1}}};
  for (const Case& c : good) {
    SCOPED_TRACE(c.name);
    // Write gives back an empty result on success and a filled one on refusal, so false is the
    // good outcome here.
    EXPECT_FALSE(Statics::Write(c.name, c.text));
    EXPECT_EQ(*Statics::Read(c.name), c.expected);
  }
  const Case bad[] = {{"Sample.level", "8x", {}}, {"Sample.level", "", {}},       {"Sample.paused", "yes", {}},
                      {"Sample.speed", "fast", {}}, {"Sample.counts", "[1,2]", {}}, {"Nope.field", "1", {}}};
  // Trailing characters, empty text, a word that is no boolean or number, an array one element
  // short and an unregistered name are refused; expected is not read in this loop.
  for (const Case& c : bad) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    EXPECT_TRUE(Statics::Write(c.name, c.text).has_value());
  }
  EXPECT_EQ(Sample::level, 8) << "a refused write changes nothing";

  Statics::ResetAll();
  EXPECT_EQ(Sample::level, 1);
  EXPECT_EQ(Sample::speed, 0.5f);
  EXPECT_TRUE(Sample::paused);
  EXPECT_EQ(Sample::name, "start");
  EXPECT_EQ(Sample::counts, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Statics::Dump()["Sample.level"], 1);
}
}  // namespace
