/*
 * Pins the text form of a preference store from both ends: a map passed through Encode and Decode
 * comes back equal, and a map with broken UTF-8 or too much text gets no result from Encode.
 * Decode is held to two levels of failure. A fault inside one entry puts its key in `dropped` and
 * leaves the other values readable, while a fault in the surrounding document sets `damage` and
 * leaves `values` and `dropped` empty.
 */
#include "platform/prefs/PreferenceDocument.h"

#include <gtest/gtest.h>

namespace {
TEST(PreferenceDocument, TextsRoundTripInAnyScriptAndBrokenUtf8IsRefusedNotThrown) {
  // The accented letter, the tick and the emoji take two, three and four bytes in UTF-8, so each
  // multi-byte length is covered.
  const PreferenceMap values{{"Name", std::string("Tidy \xC3\xA9 \xE2\x9C\x93 \xF0\x9F\xA7\xB9")}, {"Level", 3}};
  const auto text = PreferenceDocument::Encode(values);
  ASSERT_TRUE(text);
  const auto back = PreferenceDocument::Decode(*text);
  EXPECT_FALSE(back.damage);
  EXPECT_TRUE(back.dropped.empty());
  EXPECT_EQ(back.values, values);

  const struct {
    const char* name;
    // One literal below is written in two pieces because a hex escape swallows every hex digit
    // after it, and `a` is one.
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
  // The string alone fills kMaxBytes, so the JSON around it takes the text past the limit.
  EXPECT_FALSE(PreferenceDocument::Encode({{"Big", std::string(PreferenceDocument::kMaxBytes, 'x')}}))
      << "a store too large to be read back";
}

// One unreadable value among good ones costs that value only.
TEST(PreferenceDocument, AValueThatCannotBeReadIsDroppedAloneAndNamed) {
  // Each bad value is spliced in as LastLevel with good keys on both sides, so a decoder that
  // stopped at the fault would lose TUTORIAL and VremeQuit.
  const std::string before = R"({"format":"tidyrush-prefs","version":1,"values":{"SoundOn":{"int":0},"LastLevel":)";
  const std::string after = R"(,"TUTORIAL":{"int":1},"VremeQuit":{"string":"2026-03-14T20:00:00"}}})";
  const PreferenceMap kept{{"SoundOn", 0}, {"TUTORIAL", 1}, {"VremeQuit", std::string("2026-03-14T20:00:00")}};
  // Some of these, such as 05 or \q, are not even JSON, so Decode has to find where a bad value
  // ends before it can go on. The nested brackets are balanced, and their depth must not exhaust
  // the stack.
  const std::pair<const char*, std::string> bad[] = {
      {"int as text", R"({"int":"5"})"},
      {"int above 2^31-1", R"({"int":2147483648})"},
      {"int as fraction", R"({"int":5.5})"},
      {"float too large", R"({"float":1e300})"},
      {"unknown type tag", R"({"bool":true})"},
      {"two types", R"({"int":1,"string":"1"})"},
      {"not an object", "5"},
      {"invalid UTF-8 in a text", "{\"string\":\"a\xff\xfe\"}"},
      {"lone surrogate escape", R"({"string":"\ud800"})"},
      {"surrogate as UTF-8 bytes", "{\"string\":\"\xed\xa0\x80\"}"},
      {"bad escape", R"({"string":"\q"})"},
      {"number misspelt", R"({"int":05})"},
      {"nested deeply", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const auto& [name, value] : bad) {
    SCOPED_TRACE(name);
    const auto reading = PreferenceDocument::Decode(before + value + after);
    EXPECT_FALSE(reading.damage) << *reading.damage;
    EXPECT_EQ(reading.values, kept);
    EXPECT_EQ(reading.dropped, std::vector<std::string>{"LastLevel"});
  }

  // A key that is not UTF-8 is named with its broken bytes shown as '?'.
  const auto reading = PreferenceDocument::Decode(
      "{\"format\":\"tidyrush-prefs\",\"version\":1,\"values\":{\"Last\xffLevel\":{\"int\":3},\"SoundOn\":{\"int\":1}}}");
  EXPECT_EQ(reading.values, PreferenceMap({{"SoundOn", 1}}));
  EXPECT_EQ(reading.dropped, std::vector<std::string>{"Last?Level"});
}

TEST(PreferenceDocument, AStoreBrokenAsAWholeIsRefusedWithWhy) {
  const std::string valid = R"({"format":"tidyrush-prefs","version":1,"values":{"a":{"int":5}}})";
  // A bad byte in the format name condemns the whole text, unlike one inside a value. The last
  // case lacks only the final brace, and its complete entry `a` is still not salvaged.
  const std::pair<std::string, const char*> damaged[] = {
      {"", "not valid JSON"},
      {"LastLevel=3", "not valid JSON"},
      {valid.substr(0, valid.size() / 2), "not valid JSON"},
      {valid + "x", "not valid JSON"},
      {"[1,2,3]", "not a preference file"},
      {R"({"format":"other","version":1,"values":{}})", "not a preference file"},
      {R"({"format":7,"version":1,"values":{}})", "not a preference file"},
      {"{\"format\":\"tidyrush-prefs\xff\",\"version\":1,\"values\":{}}", "not valid JSON"},
      {R"({"format":"tidyrush-prefs","version":2,"values":{}})", "unknown version"},
      {R"({"format":"tidyrush-prefs","version":1})", "no values"},
      {R"({"format":"tidyrush-prefs","version":1,"values":[]})", "no values"},
      {R"({"format":"tidyrush-prefs","version":1,"values":{"a":{"int":5}})", "not valid JSON"},
  };
  for (const auto& [text, why] : damaged) {
    SCOPED_TRACE(text);
    const auto reading = PreferenceDocument::Decode(text);
    // An ASSERT, because the next line dereferences `damage`.
    ASSERT_TRUE(reading.damage);
    EXPECT_EQ(*reading.damage, why);
    EXPECT_TRUE(reading.values.empty());
    EXPECT_TRUE(reading.dropped.empty());
  }
}
}  // namespace
