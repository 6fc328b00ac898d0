/*
 * Lays pictures out as a grid of captioned tiles in one bitmap. Add shrinks each shot to the
 * common tile height at once and keeps only the small copy. Compose sizes the sheet from the
 * widest tile, fills the background, then pastes each tile centred in its cell with its caption
 * below. Sheet pixels are four bytes each, row after row, so pixel (x, y) starts at (y * width +
 * x) * 4.
 */
#include "platform/backends/desktop/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/Font.h"

namespace {
constexpr std::uint8_t kBackground[3] = {40, 40, 48};
constexpr std::uint8_t kInk[3] = {235, 235, 240};

void Fill(Bitmap& picture, const std::uint8_t rgb[3]) {
  for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
    picture.pixels[i] = rgb[0];
    picture.pixels[i + 1] = rgb[1];
    picture.pixels[i + 2] = rgb[2];
    picture.pixels[i + 3] = 255;
  }
}

// Pixels that would land outside the target are skipped, so `left` and `top` may be negative.
// Nothing is blended: the colour is copied as stored and made opaque, whatever the source's alpha.
void Paste(Bitmap& onto, const Bitmap& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    if (top + y < 0 || top + y >= onto.height) continue;
    for (int x = 0; x < picture.width; ++x) {
      if (left + x < 0 || left + x >= onto.width) continue;
      const std::uint8_t* from = picture.At(x, y);
      std::uint8_t* to = &onto.pixels[(static_cast<std::size_t>(top + y) * onto.width + left + x) * 4];
      std::copy(from, from + 3, to);
      to[3] = 255;
    }
  }
}
}  // namespace

ContactSheet::ContactSheet(std::unique_ptr<Font> font, int tileHeight, int columns)
    : font_(std::move(font)), tileHeight_(std::max(1, tileHeight)), columns_(std::max(1, columns)) {}

ContactSheet::~ContactSheet() = default;

// Each output pixel is the average of the source pixels it touches. From 5 columns to 2 the step
// is 2.5: pixel 0 averages columns 0 to 2 and pixel 1 columns 2 to 4, so the middle column counts
// in both.
Bitmap ContactSheet::Shrink(const Bitmap& picture, int width, int height) {
  Bitmap out;
  out.width = std::max(1, width);
  out.height = std::max(1, height);
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  if (picture.width == 0 || picture.height == 0) return out;
  const double sx = static_cast<double>(picture.width) / out.width;
  const double sy = static_cast<double>(picture.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    const int y0 = static_cast<int>(y * sy);
    // At least one row is taken, which keeps `count` above zero when the picture is enlarged: from
    // 2 rows to 4, row 1 has y0 = 0 and y1 = 1.
    const int y1 = std::max(y0 + 1, std::min(picture.height, static_cast<int>(std::ceil((y + 1) * sy))));
    for (int x = 0; x < out.width; ++x) {
      const int x0 = static_cast<int>(x * sx);
      const int x1 = std::max(x0 + 1, std::min(picture.width, static_cast<int>(std::ceil((x + 1) * sx))));
      unsigned sum[4] = {0, 0, 0, 0};
      for (int v = y0; v < y1; ++v)
        for (int u = x0; u < x1; ++u) {
          const std::uint8_t* p = picture.At(u, v);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* to = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
      // Adding half the count rounds to the nearest value: a sum of 7 over 4 pixels gives (7 + 2)
      // / 4 = 2, not 1.
      for (int c = 0; c < 4; ++c) to[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

void ContactSheet::Add(const Bitmap& shot, const std::string& caption) {
  // Keeps the proportions: a 1920 by 1080 shot at tile height 270 becomes 480 wide. A shot without
  // height would divide by zero, so it gets width 1.
  const int width = shot.height > 0 ? static_cast<int>(std::lround(static_cast<double>(shot.width) * tileHeight_ / shot.height)) : 1;
  tiles_.push_back({Shrink(shot, width, tileHeight_), caption});
}

// Without a font the sheet simply has no captions. The font's widths and positions are for a size
// of one pixel, hence the factor `pixels` throughout.
void ContactSheet::DrawCaption(Bitmap& sheet, const std::string& caption, int centreX, int baseline, int maxWidth) const {
  if (!font_) return;
  // A caption longer than its tile is set smaller rather than cut.
  int pixels = kCaptionPixels;
  while (pixels > 8 && font_->Width(caption) * static_cast<float>(pixels) > static_cast<float>(maxWidth)) --pixels;
  std::vector<Font::PlacedGlyph> glyphs;
  font_->Place(caption, glyphs);
  const int left = centreX - static_cast<int>(font_->Width(caption) * static_cast<float>(pixels) / 2.0f);
  for (const Font::PlacedGlyph& placed : glyphs) {
    const Font::GlyphBitmap glyph = font_->Rasterise(placed.glyph, pixels);
    const int gx = left + static_cast<int>(std::lround(placed.x * static_cast<float>(pixels))) + glyph.left;
    // Rows count downwards, so the glyph's rise above the baseline is subtracted.
    const int gy = baseline - glyph.top;
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x) {
        const int px = gx + x, py = gy + y;
        if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
        const unsigned cover = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
        std::uint8_t* to = &sheet.pixels[(static_cast<std::size_t>(py) * sheet.width + px) * 4];
        // Mixes ink over the sheet by coverage, with 127 added to round. Ink 235 over 40 at
        // coverage 128 gives (30080 + 5080 + 127) / 255 = 138.
        for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((kInk[c] * cover + to[c] * (255 - cover) + 127) / 255);
      }
  }
}

Bitmap ContactSheet::Compose() const {
  // Rounds up: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows. An empty sheet still gets the
  // height of one row below.
  const int rows = (size() + columns_ - 1) / columns_;
  int widest = 1;
  for (const Tile& tile : tiles_) widest = std::max(widest, tile.picture.width);
  Bitmap sheet;
  sheet.width = kGap + columns_ * (widest + kGap);
  sheet.height = kGap + std::max(1, rows) * (tileHeight_ + kCaptionHeight + kGap);
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
  Fill(sheet, kBackground);
  for (int i = 0; i < size(); ++i) {
    const Tile& tile = tiles_[static_cast<std::size_t>(i)];
    // Cells are all as wide as the widest tile, so columns line up. With 3 columns, tile 4 lands
    // in column 1 of row 1, both counted from 0.
    const int cellLeft = kGap + (i % columns_) * (widest + kGap);
    const int cellTop = kGap + (i / columns_) * (tileHeight_ + kCaptionHeight + kGap);
    const int left = cellLeft + (widest - tile.picture.width) / 2;
    Paste(sheet, tile.picture, left, cellTop);
    DrawCaption(sheet, tile.caption, cellLeft + widest / 2, cellTop + tileHeight_ + kCaptionPixels + 4, widest);
  }
  return sheet;
}
