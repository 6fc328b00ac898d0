/*
 * Checks the packer by giving it pictures whose pixels encode their own origin and reading the
 * finished pages back. Pack must run first: it fills the pages and one placement per picture, in
 * the order given, and ScaledPages then reuses those placements for larger versions of the same
 * pictures. Input that cannot be packed or does not match the scale makes the call return false
 * with a message naming the picture.
 */
#include "tools/atlas-packer/AtlasPacker.h"

#include <gtest/gtest.h>

#include <array>

namespace {
using Pixel = std::array<unsigned char, 4>;

// Every pixel a different colour, so a pixel on the page tells where it came from.
AtlasPacker::Picture Numbered(int width, int height, unsigned char tag) {
  // Red holds the tag, green the column and blue the row, so positions stay distinct only up to
  // 256 pixels a side; the largest picture here is 200.
  AtlasPacker::Picture picture{"tag " + std::to_string(tag), width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.rgba.insert(picture.rgba.end(), {tag, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 255});
  return picture;
}

// Pages are stored row by row, four bytes a pixel: on a page 64 wide, (3, 2) starts at byte (2 *
// 64 + 3) * 4 = 524. Nothing checks the range, so callers must stay on the page.
Pixel At(const AtlasPacker::Page& page, int x, int y) {
  const unsigned char* p = &page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(AtlasPackerTest, PicturesSitWithinTheirPaddingWhichRepeatsTheirEdges) {
  const std::vector<AtlasPacker::Picture> pictures = {Numbered(5, 3, 1), Numbered(4, 4, 2), Numbered(3, 3, 3)};
  AtlasPacker packer(64, 2);
  std::string error;
  ASSERT_TRUE(packer.Pack(pictures, error)) << error;
  ASSERT_EQ(packer.pages().size(), 1u);
  const AtlasPacker::Page& page = packer.pages()[0];
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const AtlasPacker::Placement& at = packer.placements()[i];
    const int w = pictures[i].width, h = pictures[i].height;
    const unsigned char tag = pictures[i].rgba[0];
    // These stop the test before the loops below, which start at -2, could read off the page.
    ASSERT_GE(at.x, 2);
    ASSERT_GE(at.y, 2);
    // Two rings of padding around the picture, each pixel its nearest edge pixel.
    for (int y = -2; y < h + 2; ++y)
      for (int x = -2; x < w + 2; ++x) {
        // For the 5x3 picture, the padding pixel at (-2, 4) clamps to column 0 and row 2, so {1,
        // 0, 2, 255} is expected.
        const Pixel expected{tag, static_cast<unsigned char>(std::clamp(x, 0, w - 1)),
                             static_cast<unsigned char>(std::clamp(y, 0, h - 1)), 255};
        ASSERT_EQ(At(page, at.x + x, at.y + y), expected) << "picture " << i << " at " << x << "," << y;
      }
  }
}

TEST(AtlasPackerTest, WhatDoesNotFitGoesOnAnotherPageAndPagesShrinkToAPowerOfTwo) {
  AtlasPacker packer(128, 2);
  std::string error;
  // With padding the first picture takes 104 of 128 pixels, and the 24 left over cannot hold the
  // 34 that the second needs.
  ASSERT_TRUE(packer.Pack({Numbered(100, 100, 1), Numbered(30, 30, 2)}, error)) << error;
  ASSERT_EQ(packer.pages().size(), 2u);
  EXPECT_EQ(packer.placements()[0].page, 0);
  EXPECT_EQ(packer.placements()[1].page, 1);
  EXPECT_EQ(packer.pages()[0].width, 128);
  EXPECT_EQ(packer.pages()[0].height, 128);
  // 34 pixels with its padding
  EXPECT_EQ(packer.pages()[1].width, 64);
  EXPECT_EQ(packer.pages()[1].height, 64);
  // The picture's last pixel, which shows that the smaller page still holds all of it.
  EXPECT_EQ(At(packer.pages()[1], packer.placements()[1].x + 29, packer.placements()[1].y + 29), (Pixel{2, 29, 29, 255}));
}

TEST(AtlasPackerTest, APictureLargerThanAPageIsRefusedByName) {
  AtlasPacker packer(64, 2);
  std::string error;
  // 61 plus two pixels of padding on each side is 65, one more than the page. The 10x10 picture
  // would fit, but the call fails as a whole.
  EXPECT_FALSE(packer.Pack({Numbered(10, 10, 1), Numbered(61, 8, 7)}, error));
  EXPECT_EQ(error, "tag 7: 61x8 does not fit a 64 page with its padding");
}

// The sharper pages keep the packed pages' texture coordinates: each picture
// at twice its place, twice the padding, pages twice the size.
TEST(AtlasPackerTest, ScaledPagesPutEachPictureAtItsPlaceTimesTheScale) {
  AtlasPacker packer(128, 2);
  std::string error;
  ASSERT_TRUE(packer.Pack({Numbered(100, 100, 1), Numbered(30, 20, 2), Numbered(7, 5, 3)}, error)) << error;
  std::vector<AtlasPacker::Page> scaled;
  // The larger pictures come in the same order as in Pack, since each is matched to a placement by
  // its position in the list.
  ASSERT_TRUE(packer.ScaledPages({Numbered(200, 200, 1), Numbered(60, 40, 2), Numbered(14, 10, 3)}, 2, scaled, error))
      << error;
  ASSERT_EQ(scaled.size(), packer.pages().size());
  for (std::size_t n = 0; n < scaled.size(); ++n) {
    EXPECT_EQ(scaled[n].width, packer.pages()[n].width * 2);
    EXPECT_EQ(scaled[n].height, packer.pages()[n].height * 2);
  }
  for (unsigned char tag : {1, 2, 3}) {
    // Tags run from 1 in the order packed, so tag - 1 is the index of the placement.
    const AtlasPacker::Placement& at = packer.placements()[tag - 1];
    const AtlasPacker::Page& page = scaled[at.page];
    const int x = at.x * 2, y = at.y * 2, w = at.width * 2, h = at.height * 2;
    EXPECT_EQ(At(page, x, y), (Pixel{tag, 0, 0, 255}));
    EXPECT_EQ(At(page, x + w - 1, y + h - 1), (Pixel{tag, static_cast<unsigned char>(w - 1),
                                                     static_cast<unsigned char>(h - 1), 255}));
    // The padding of 2 doubles to 4, so this is its outermost corner and repeats the picture's
    // first pixel.
    EXPECT_EQ(At(page, x - 4, y - 4), (Pixel{tag, 0, 0, 255})) << "four pixels of padding";
  }

  // Twice 30 is 60, so a width of 61 is refused; sizes must match the scale exactly.
  EXPECT_FALSE(packer.ScaledPages({Numbered(200, 200, 1), Numbered(61, 40, 2), Numbered(14, 10, 3)}, 2, scaled, error));
  EXPECT_EQ(error, "tag 2: 61x40 is not 2 times 30x20");
}
}  // namespace
