/*
 * Checks that each helper puts its tag around the text and passes values through unchanged, even a
 * negative size. Calls nest from the inside out, so the italics tag ends up within the bold one.
 */
#include "game/diagnostics/StringLoggingExtensions.h"

#include <gtest/gtest.h>

namespace {
TEST(StringLoggingExtensionsTest, WrapsMessagesInTheLogMarkup) {
  using S = StringLoggingExtensions;
  const std::pair<std::string, std::string> cases[] = {
      {S::Colored("hi", Colors::aqua), "<color=aqua>hi</color>"},
      {S::Colored("hi", Colors::darkblue), "<color=darkblue>hi</color>"},
      {S::Colored("hi", Colors::yellow), "<color=yellow>hi</color>"},
      {S::Colored("hi", "#ff8800"), "<color=#ff8800>hi</color>"},
      {S::Sized("hi", 14), "<size=14>hi</size>"},
      {S::Sized("hi", -3), "<size=-3>hi</size>"},
      {S::Bold(S::Italics("hi")), "<b><i>hi</i></b>"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}
}  // namespace
