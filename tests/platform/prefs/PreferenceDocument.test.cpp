/*
 * Checks that encoded preferences decode to the same values, and that Encode returns an empty
 * result for invalid UTF-8 in a value or a key.
 */
#include "platform/prefs/PreferenceDocument.h"

#include <gtest/gtest.h>

namespace {
TEST(PreferenceDocument, TextsRoundTripInAnyScriptAndBrokenUtf8IsRefusedNotThrown) {
  const PreferenceMap values{{"Name", std::string("Tidy \xC3\xA9 \xE2\x9C\x93 \xF0\x9F\xA7\xB9")}, {"Level", 3}};
  const auto text = PreferenceDocument::Encode(values);
  ASSERT_TRUE(text);
  PreferenceMap back;
  // Decode returns something false on success, the reverse of Encode.
  EXPECT_FALSE(PreferenceDocument::Decode(*text, back));
  EXPECT_EQ(back, values);

  // "\xE2\x9C" and "a" are separate literals because a is a hex digit and would join the escape.
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"stray byte", "a\xFF"},
      {"cut short", "a\xC3"},
      {"cut short before the end", "\xE2\x9C" "a"},
      {"overlong", "\xC0\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"beyond Unicode", "\xF4\x90\x80\x80"},
  };
  for (const auto& c : broken) {
    EXPECT_FALSE(PreferenceDocument::Encode({{"Name", c.bytes}})) << c.name;
    EXPECT_FALSE(PreferenceDocument::Encode({{c.bytes, 1}})) << c.name << " in a key";
  }
}
}  // namespace
