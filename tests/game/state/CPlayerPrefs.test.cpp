/*
 * Checks the typed layer over Preferences by writing through one and reading through the other, so
 * the stored form is tested along with the round trip. Bools are stored as the integers 1 and 0,
 * while long, float and double values are stored as text. Integers pass through unchanged until
 * useXor(true), after which reads unscramble them with operands computed once per key and kept.
 * The tests build scrambled values themselves, as the inverse of what GetInt does.
 */
#include "game/state/CPlayerPrefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/backends/headless/HeadlessRuntime.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace {
class CPlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  // Preferences works on the store this runtime sets up, and each test gets its own.
  HeadlessRuntime runtime{HeadlessOptions{}};
};

TEST_F(CPlayerPrefsTest, BoolsAreOneOrZeroAndMissingKeysGiveTheirDefaults) {
  CPlayerPrefs::SetInt("two", 2);
  EXPECT_FALSE(CPlayerPrefs::GetBool("two", true)) << "only 1 reads true";
  EXPECT_TRUE(CPlayerPrefs::GetBool("missing", true));
  CPlayerPrefs::SetBool("flag", true);
  // Reading with -1 as the default tells a stored 0 or 1 from a key that was never written.
  EXPECT_EQ(Preferences::GetInt("flag", -1), 1);
  EXPECT_TRUE(CPlayerPrefs::GetBool("flag", false));
  CPlayerPrefs::SetBool("flag", false);
  EXPECT_EQ(Preferences::GetInt("flag", -1), 0);

  EXPECT_EQ(CPlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(CPlayerPrefs::GetString("missing", "d"), "d");
  EXPECT_EQ(CPlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(CPlayerPrefs::GetLong("missing", -5), -5);
  EXPECT_EQ(CPlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(CPlayerPrefs::GetDouble("missing", 0.25), 0.25);
}

TEST_F(CPlayerPrefsTest, NumbersAreStoredAsTextThatReadsBackExactly) {
  // The values are those that a fixed number of digits would spoil: fractions with no exact binary
  // form, and the largest and the smallest positive double.
  const double doubles[] = {0.1, 1.0 / 3.0, -2.5e-300, 123456789.123456789, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
  for (double d : doubles) {
    CPlayerPrefs::SetDouble("d", d);
    // Comparing bit patterns demands the identical double, with no rounding tolerance.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(CPlayerPrefs::GetDouble("d")), std::bit_cast<std::uint64_t>(d)) << d;
  }
  // This is -(2^53 + 1), which a double cannot hold; a detour through one would come back as
  // -9007199254740992.
  CPlayerPrefs::SetLong("l", -9007199254740993LL);
  EXPECT_EQ(Preferences::GetString("l"), "-9007199254740993");
  EXPECT_EQ(CPlayerPrefs::GetLong("l"), -9007199254740993LL);
  CPlayerPrefs::SetFloat("f", 0.1f);
  // The float is written with just the digits needed to read it back, not as its widened double
  // value 0.10000000149.
  EXPECT_EQ(Preferences::GetString("f"), "0.1");
  EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 0.1f);

  Preferences::SetString("empty", "");
  // The key exists, so the default of 7 does not apply; for doubles an empty text reads as 0.
  EXPECT_EQ(CPlayerPrefs::GetDouble("empty", 7.0), 0.0);
}

TEST_F(CPlayerPrefsTest, UnreadableStoredNumbersGiveTheDefaultAndOneErrorNamingTheKey) {
  // The whole text must be a plain number in range: trailing letters, a leading space, overflow,
  // hexadecimal notation and "nan" are each refused.
  for (const char* text : {"abc", "12x", "", " 5", "1e999", "0x10", "nan"}) {
    SCOPED_TRACE(text);
    Log::Clear();
    Preferences::SetString("bad", text);
    EXPECT_EQ(CPlayerPrefs::GetLong("bad", 42), 42);
    EXPECT_EQ(CPlayerPrefs::GetFloat("bad", 1.5f), 1.5f);
    if (std::string(text).empty())
      EXPECT_EQ(CPlayerPrefs::GetDouble("bad", 2.5), 0.0);  // an empty text is 0 by definition
    else
      EXPECT_EQ(CPlayerPrefs::GetDouble("bad", 2.5), 2.5);
    // Each of the three reads logs one error, except that GetDouble accepts the empty text, which
    // leaves two.
    const std::size_t expectedErrors = std::string(text).empty() ? 2 : 3;
    EXPECT_EQ(Log::Lines().size(), expectedErrors);
    for (const auto& line : Log::Lines()) EXPECT_NE(line.text.find("'bad'"), std::string::npos);
  }
}

TEST_F(CPlayerPrefsTest, IntegersPassUnchangedUnlessUnscramblingIsOn) {
  CPlayerPrefs::SetInt("score", 123456);
  EXPECT_EQ(CPlayerPrefs::GetInt("score"), 123456);
  EXPECT_TRUE(CPlayerPrefs::xorOperands.empty()) << "the cache is built only when unscrambling";

  // Scramble the way a writer of such values would: (value + plus) ^ operand.
  auto scramble = [](const std::string& key, std::int32_t value, std::int32_t salt) {
    // The arithmetic is unsigned so that extreme values wrap around instead of overflowing, which
    // would be undefined for signed integers.
    std::uint32_t sum = 0;
    for (unsigned char c : key) sum += c;  // ASCII key: one UTF-16 unit per byte
    const std::uint32_t op = sum + static_cast<std::uint32_t>(salt);
    // For "gems" with salt 77 the sum is 428 and op is 505, so plus is 505 & 1010 = 496. The value
    // 5 is then stored as (5 + 496) ^ 505 = 12, and reading undoes it: 12 ^ 505 = 501, minus 496
    // is 5.
    const std::uint32_t plus = op & (op << 1);
    return static_cast<int>((static_cast<std::uint32_t>(value) + plus) ^ op);
  };
  CPlayerPrefs::useXor(true);
  for (int value : {0, 1, -1, 2147483647, -2147483647 - 1, 424242}) {
    CPlayerPrefs::SetInt("coins", scramble("coins", value, CPlayerPrefs::salt));
    EXPECT_EQ(CPlayerPrefs::GetInt("coins"), value);
  }
  EXPECT_EQ(CPlayerPrefs::GetInt("absent", 9), 9) << "defaults are never unscrambled";

  const int oldSalt = CPlayerPrefs::salt;
  CPlayerPrefs::setSalt(77);
  // "coins" was read above, so its operand is already cached; a value scrambled with the new salt
  // would come out wrong here.
  CPlayerPrefs::SetInt("coins", scramble("coins", 5, oldSalt));
  EXPECT_EQ(CPlayerPrefs::GetInt("coins"), 5) << "operands already computed keep the old salt";
  CPlayerPrefs::SetInt("gems", scramble("gems", 5, 77));
  EXPECT_EQ(CPlayerPrefs::GetInt("gems"), 5);
}

TEST_F(CPlayerPrefsTest, NonAsciiKeysSumTheirUtf16Units) {
  CPlayerPrefs::useXor(true);
  // With a zero salt the operand is the bare sum of the key's units.
  CPlayerPrefs::setSalt(0);
  // "é" is one unit 0xE9; "😀" is the surrogate pair 0xD83D 0xDE00.
  const std::uint32_t op = 0xE9u + 0xD83Du + 0xDE00u;
  const std::uint32_t plus = op & (op << 1);
  CPlayerPrefs::SetInt("é😀", static_cast<int>((10u + plus) ^ op));
  EXPECT_EQ(CPlayerPrefs::GetInt("é😀"), 10);
}
}  // namespace
