// Measuring and rasterising text with a real font: tags drawn plainly, widths
// that follow the font, glyphs packed once per size and repacked when full.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/FontMeasurer.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/RichText.h"
#include "tests/platform/render/gl/TestFont.h"

namespace {
TEST(RichTextTest, StripsKnownTagsAndKeepsEverythingElse) {
  const std::pair<std::string, std::string> cases[] = {
      {"<b>Bonus</b> time", "Bonus time"},
      {"<color=#ff0000>Red</color> <size=40>big</size> <i>it</i>", "Red big it"},
      {"a < b > c", "a < b > c"},
      {"<b=1>x</color=2>", "<b=1>x</color=2>"},  // <b> takes no value, closing tags none either
      {"<unknown>tag", "<unknown>tag"},
      {"cut <color=red", "cut <color=red"},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(RichText::Strip(text), plain) << text;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = LoadTestFont();
    ASSERT_NE(font, nullptr);
  }
  std::unique_ptr<Font> font;
};

TEST_F(FontTest, BytesThatAreNoFontAreRefused) {
  EXPECT_EQ(Font::Load(""), nullptr);
  EXPECT_EQ(Font::Load(std::string(4096, 'x')), nullptr);
}

TEST_F(FontTest, MeasurerFollowsTheFontAndIgnoresTags) {
  const FontMeasurer measurer(*font);
  EXPECT_GT(measurer.Width("WWWW", 20), measurer.Width("iiii", 20) * 2);
  EXPECT_NEAR(measurer.Width("Tidy Rush", 60), measurer.Width("Tidy Rush", 20) * 3, 1e-3);
  EXPECT_NEAR(measurer.Width("<b>Tidy</b>", 20), measurer.Width("Tidy", 20), 1e-4);
  EXPECT_NEAR(measurer.LineHeight(20), (font->ascent() - font->descent() + font->lineGap()) * 20, 1e-4);
  EXPECT_GT(font->ascent(), 0);
  EXPECT_LT(font->descent(), 0);

  // Breaking uses the font's widths: "iiii iiii" fits where "WWWW WWWW" does not.
  const float width = measurer.Width("iiii iiii", 20) + 1;
  EXPECT_EQ(measurer.BreakLines("iiii iiii", 20, width).size(), 1u);
  EXPECT_GT(measurer.BreakLines("WWWW WWWW", 20, width).size(), 1u);
}

TEST_F(FontTest, BrokenUtf8StillPlacesOneGlyphPerBadByte) {
  std::vector<Font::PlacedGlyph> placed;
  font->Place("a\xC3", placed);  // a lead byte with nothing after it
  EXPECT_EQ(placed.size(), 2u);
  font->Place("\xC4\x8D\xC4\x87", placed);  // "čć"
  EXPECT_EQ(placed.size(), 2u);
  EXPECT_GT(placed[1].x, 0);
}

TEST_F(FontTest, GlyphsArePackedOncePerPixelSizeWithTheirCoverage) {
  GlyphAtlas atlas(*font);
  std::vector<Font::PlacedGlyph> placed;
  font->Place("A ", placed);
  const GlyphAtlas::Glyph* small = atlas.Find(placed[0].glyph, 20);
  const GlyphAtlas::Glyph* large = atlas.Find(placed[0].glyph, 60);
  ASSERT_TRUE(small && large);
  EXPECT_EQ(atlas.Find(placed[0].glyph, 20), small);
  EXPECT_NEAR(large->height, small->height * 3, 3);
  EXPECT_GT(small->top, 0);  // above the baseline
  EXPECT_EQ(atlas.Find(placed[1].glyph, 20)->width, 0);  // a space has nothing to draw

  // The glyph's texels hold ink, and only its own texels changed.
  int ink = 0;
  const int x0 = static_cast<int>(small->u0 * atlas.size()), y0 = static_cast<int>(small->v0 * atlas.size());
  for (int y = y0; y < y0 + small->height; ++y)
    for (int x = x0; x < x0 + small->width; ++x) ink += atlas.coverage()[y * atlas.size() + x] > 128;
  EXPECT_GT(ink, small->width * small->height / 5);
  EXPECT_LE(atlas.dirtyYMin(), y0);
  EXPECT_GE(atlas.dirtyYMax(), y0 + small->height);
}

TEST_F(FontTest, AFullAtlasGrowsThenStartsOver) {
  GlyphAtlas atlas(*font);
  std::vector<Font::PlacedGlyph> placed;
  font->Place("ABCDEFGHIJKLMNOPQRSTUVWXYZ", placed);
  const std::uint32_t first = atlas.generation();
  for (int size = 40; size <= GlyphAtlas::kMaxPixelSize && atlas.size() < GlyphAtlas::kMaxSize; size += 8)
    for (const auto& p : placed) ASSERT_NE(atlas.Find(p.glyph, size), nullptr);
  EXPECT_EQ(atlas.size(), GlyphAtlas::kMaxSize);
  EXPECT_NE(atlas.generation(), first);

  // At the largest texture the atlas empties itself rather than refuse glyphs.
  const std::uint32_t grown = atlas.generation();
  for (int size = 20; size <= GlyphAtlas::kMaxPixelSize && atlas.generation() == grown; ++size)
    for (const auto& p : placed) ASSERT_NE(atlas.Find(p.glyph, size), nullptr);
  EXPECT_NE(atlas.generation(), grown);
  EXPECT_EQ(atlas.size(), GlyphAtlas::kMaxSize);
}
}  // namespace
