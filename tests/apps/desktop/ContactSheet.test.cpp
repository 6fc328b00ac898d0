// The review's contact sheet: shrinking keeps colours where they were, tiles
// land in their cells, and each caption is set under its own tile.
#ifdef TIDY_DESKTOP_BACKEND
#include "platform/backends/desktop/ContactSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

#include "platform/render/gl/Font.h"

namespace {
using Rgb = std::array<int, 3>;

Bitmap Solid(int width, int height, Rgb rgb) {
  Bitmap b;
  b.width = width;
  b.height = height;
  for (int i = 0; i < width * height; ++i) b.pixels.insert(b.pixels.end(), {std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2]), 255});
  return b;
}

void Set(Bitmap& b, int x, int y, Rgb rgb) {
  std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(y) * b.width + x) * 4];
  for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(rgb[c]);
}

Rgb At(const Bitmap& b, int x, int y) {
  const std::uint8_t* p = b.At(x, y);
  return {p[0], p[1], p[2]};
}

TEST(ContactSheetTest, ShrinkingAveragesTheAreaEachPixelCovers) {
  // Left half red, right half blue, one white pixel in the top-right quarter.
  Bitmap picture = Solid(8, 4, {255, 0, 0});
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) Set(picture, x, y, {0, 0, 255});
  Set(picture, 7, 0, {255, 255, 255});

  const Bitmap half = ContactSheet::Shrink(picture, 4, 2);
  ASSERT_EQ(half.width, 4);
  ASSERT_EQ(half.height, 2);
  EXPECT_EQ(At(half, 0, 1), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(half, 2, 1), (Rgb{0, 0, 255}));
  EXPECT_EQ(At(half, 3, 0), (Rgb{64, 64, 255})) << "a quarter white";

  // Not a whole factor: the halves stay apart, no pixel of the picture is skipped.
  const Bitmap third = ContactSheet::Shrink(picture, 3, 1);
  EXPECT_EQ(At(third, 0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(third, 2, 0)[0], (255 + 6) / 12) << "the white pixel is one of the last column's twelve";
  EXPECT_GT(At(third, 1, 0)[0], 60) << "the middle column mixes both halves";
  EXPECT_GT(At(third, 1, 0)[2], 60);
}

TEST(ContactSheetTest, TilesSitInTheirCellsWithTheirCaptionsUnderThem) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "no DejaVu font";
  ContactSheet sheet(Font::Load(std::string(std::istreambuf_iterator<char>(in), {})), 50, 2);
  sheet.Add(Solid(200, 100, {255, 0, 0}), "wide");     // 100 x 50 on the sheet
  sheet.Add(Solid(100, 100, {0, 255, 0}), "square");   // 50 x 50, centred in its cell
  sheet.Add(Solid(200, 100, {0, 0, 255}), "");         // next row, no caption
  const Bitmap composed = sheet.Compose();

  constexpr int gap = ContactSheet::kGap, cell = 100, rowHeight = 50 + ContactSheet::kCaptionHeight + ContactSheet::kGap;
  EXPECT_EQ(composed.width, gap + 2 * (cell + gap));
  EXPECT_EQ(composed.height, gap + 2 * rowHeight);
  EXPECT_EQ(At(composed, gap, gap), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(composed, gap + cell - 1, gap + 49), (Rgb{255, 0, 0}));
  const int secondCell = gap + cell + gap;
  EXPECT_EQ(At(composed, secondCell + 25, gap), (Rgb{0, 255, 0}));
  EXPECT_NE(At(composed, secondCell + 20, gap), (Rgb{0, 255, 0})) << "the narrow tile is centred";
  EXPECT_EQ(At(composed, gap, gap + rowHeight), (Rgb{0, 0, 255}));

  // Ink in the caption band under each captioned tile, none under the last.
  auto inked = [&](int left, int top) {
    int count = 0;
    for (int y = top; y < top + ContactSheet::kCaptionHeight; ++y)
      for (int x = left; x < left + cell; ++x) count += At(composed, x, y)[0] > 150;
    return count;
  };
  EXPECT_GT(inked(gap, gap + 50), 20);
  EXPECT_GT(inked(secondCell, gap + 50), 20);
  EXPECT_EQ(inked(gap, gap + rowHeight + 50), 0);
}
}  // namespace
#endif
