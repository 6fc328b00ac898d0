/*
 * Checks how text is broken into lines, placed in its rectangle and passed to the render list as
 * text runs. TextMeasurer supplies widths and line breaks, and Text combines them with its
 * alignment, overflow settings and rectangle when lines() is read. The expected numbers rest on
 * the default measurer, where a character is half the font size wide and a line is 1.2 times the
 * font size high.
 */
#include "platform/ui/Text.h"

#include <string>
#include <vector>

#include "platform/ui/TextMeasurer.h"
#include "tests/platform/ui/UIScene.h"

namespace {
struct BreakCase {
  const char* name;
  std::string text;
  float maxWidth;  // at font size 20 every character is 10 wide
  std::vector<std::string> lines;
};

class BreakLinesTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(BreakLinesTest, BreaksAtNewlinesAndAtTheLastSpaceThatFits) {
  const BreakCase& c = GetParam();
  const std::vector<TextLine> lines = TextMeasurer::Current().BreakLines(c.text, 20, c.maxWidth);
  std::vector<std::string> texts;
  for (const TextLine& l : lines) {
    // begin and length are used as byte positions, while the width counts characters: the eight
    // letters of the first utf8 word take more than eight bytes but measure 80.
    texts.push_back(c.text.substr(l.begin, l.length));
    // A maxWidth of zero means no wrapping, so the check then uses a limit no line here reaches.
    EXPECT_LE(l.width, c.maxWidth <= 0 ? 1e9f : c.maxWidth) << c.name;
  }
  EXPECT_EQ(texts, c.lines) << c.name;
}

// "Tidy up the" would be 110 wide, so the line ends after "up" and the space at the break is
// dropped. A word with no space to break at is cut where the width runs out: 50 holds five
// characters, so sixteen become 5, 5, 5 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    ::testing::Values(BreakCase{"fits", "Tidy up", 100, {"Tidy up"}},
                      BreakCase{"no_wrapping", "Tidy up the whole room", 0, {"Tidy up the whole room"}},
                      BreakCase{"wraps_at_spaces", "Tidy up the whole room", 100, {"Tidy up", "the whole", "room"}},
                      BreakCase{"newlines_and_blank_line", "Level\n\nCompleted", 0, {"Level", "", "Completed"}},
                      BreakCase{"long_word_is_cut", "Congratulations!", 50, {"Congr", "atula", "tions", "!"}},
                      // Multi-byte characters count once and are never split.
                      BreakCase{"utf8", "čišćenje sobe", 80, {"čišćenje", "sobe"}},
                      // Rich-text tags are measured as written.
                      BreakCase{"tags_pass_through", "<color=red>Error</color>", 0, {"<color=red>Error</color>"}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextTest : public UISceneTest {
 protected:
  Text* MakeText(const std::string& text, Vec2 size, int fontSize = 20) {
    SceneObject* canvas = MakeCanvas();
    Text* t = MakeRect("Label", canvas, size)->object().AddComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    return t;
  }
};

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
  // A 200 x 100 box centred at the origin; each line is 24 high at size 20.
  Text* t = MakeText("ab cd\nabcdef", {200, 100});
  struct Case {
    Alignment alignment;
    float firstLeft, firstTop, secondLeft;
  };
  // The lines are 50 and 60 wide and 48 high together. Centred, they start at -25 and -30 with the
  // top at 24; at the lower right they start at 100 - 50 = 50 and 100 - 60 = 40 with the top at
  // -50 + 48 = -2.
  const Case cases[] = {
      {Alignment::UpperLeft, -100, 50, -100},
      {Alignment::MiddleCenter, -25, 24, -30},
      {Alignment::LowerRight, 50, -2, 40},
  };
  for (const Case& c : cases) {
    t->setAlignment(c.alignment);
    const auto& lines = t->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ab cd");
    EXPECT_NEAR(lines[0].box.xMin, c.firstLeft, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(lines[0].box.yMax, c.firstTop, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(lines[1].box.xMin, c.secondLeft, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(lines[0].box.yMin - lines[1].box.yMin, 24, 1e-3);
  }
}

TEST_F(TextTest, WrappingFollowsTheRectangleAndOverflowSettings) {
  Text* t = MakeText("one two three four", {90, 50});
  // "one two" takes 70 of the 90 units, but "three four" would need 100 and is split.
  EXPECT_EQ(t->lines().size(), 3u) << "one two / three / four";

  t->setVerticalOverflow(Text::VerticalOverflow::Truncate);
  EXPECT_EQ(t->lines().size(), 2u) << "two lines of 24 fit in 50";

  // Without wrapping the text is one line, 180 wide, and may run past the 90-unit box.
  t->setHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  ASSERT_EQ(t->lines().size(), 1u);
  EXPECT_EQ(t->lines()[0].text, "one two three four");

  t->setHorizontalOverflow(Text::HorizontalOverflow::Wrap);
  t->rectTransform()->setSizeDelta({150, 50});  // a wider box lays out again
  // "one two three" needs 130 and fits in 150; adding "four" would need 180.
  EXPECT_EQ(t->lines()[0].text, "one two three");
}

TEST_F(TextTest, EachLineIsATextRunInScreenPixels) {
  Text* t = MakeText("Time 60\nHints 3", {400, 200}, 40);
  t->setColor({1, 1, 1, 0.5f});
  t->setFont("Fonts/Rounded");
  const RenderList& list = Build();
  ASSERT_EQ(list.texts().size(), 2u);
  const TextRun& first = list.texts()[0];
  EXPECT_EQ(first.text, "Time 60");
  EXPECT_EQ(first.font, "Fonts/Rounded");
  // One canvas unit is one device pixel on a 1080-pixel-high screen.
  EXPECT_NEAR(first.position.x, 960 - 200, 1e-3);
  // The run's position is the bottom of its line: the box's top edge is at 640 and a line at size
  // 40 is 48 high.
  EXPECT_NEAR(first.position.y, 540 + 100 - 48, 1e-3);
  EXPECT_NEAR(first.fontSize, 40, 1e-3);
  EXPECT_NEAR(first.width, 7 * 20, 1e-3);
  // The colour is premultiplied, so white at half alpha becomes 0.5 in every channel.
  EXPECT_EQ(first.premultipliedColor, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(list.texts()[1].text, "Hints 3");
  EXPECT_EQ(list.commands().size(), 1u) << "consecutive runs share a command";

  Screen::SetSize(3840, 2160);  // twice the pixels: twice the size on screen
  EXPECT_NEAR(Build().texts()[0].fontSize, 80, 1e-3);
}

// Makes each byte as wide as the full font size, twice the default for plain letters. Only Width
// is replaced; line breaking is inherited.
class WideMeasurer : public TextMeasurer {
 public:
  float Width(std::string_view text, float fontSize) const override { return text.size() * fontSize; }
};

TEST_F(TextTest, AnotherMeasurerChangesTheLayout) {
  Text* t = MakeText("ab cd", {90, 100});
  EXPECT_EQ(t->lines().size(), 1u);
  WideMeasurer wide;
  // "ab cd" now measures 5 x 20 = 100 and no longer fits in 90, though the Text itself was not
  // touched, so the next read must lay it out again.
  TextMeasurer::Use(&wide);
  EXPECT_EQ(t->lines().size(), 2u);
  // Passing null brings the default measurer back. This must happen before wide goes out of scope,
  // as later tests share the current measurer.
  TextMeasurer::Use(nullptr);
  EXPECT_EQ(t->lines().size(), 1u);
}
}  // namespace
