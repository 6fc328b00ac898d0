/*
 * Caches rasterised glyphs in one square coverage texture. Find answers from the map, or
 * rasterises the glyph, has Place reserve a spot on the current shelf, copies the pixels in and
 * widens the dirty row range that MarkUploaded empties. When Place fails, StartOver discards
 * everything, so pointers and coordinates from earlier Find calls hold only while the generation
 * is unchanged.
 */
#include "platform/render/gl/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl/Font.h"

namespace {
// Empty texels between glyphs, so filtering never picks up a neighbour.
constexpr int kPadding = 1;

std::uint64_t Key(int glyph, int pixelSize) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16) | static_cast<std::uint16_t>(pixelSize);
}
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font) : font_(font) { StartOver(kInitialSize); }

void GlyphAtlas::StartOver(int size) {
  size_ = size;
  coverage_.assign(static_cast<std::size_t>(size) * size, 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  dirtyYMin_ = 0;
  dirtyYMax_ = size;
}

void GlyphAtlas::MarkUploaded() { dirtyYMin_ = dirtyYMax_ = 0; }

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  // At size 512 with shelfX_ at 500, a glyph 20 wide needs 21 with padding, so it opens a new
  // shelf above which nothing is added again.
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w > size_ || shelfY_ + h > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(int glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (auto it = glyphs_.find(Key(glyph, pixelSize)); it != glyphs_.end()) return &it->second;

  Font::GlyphBitmap bitmap = font_.Rasterise(glyph, pixelSize);
  Glyph placed;
  placed.width = bitmap.width;
  placed.height = bitmap.height;
  placed.left = bitmap.left;
  placed.top = bitmap.top;
  if (bitmap.width > 0 && bitmap.height > 0) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      StartOver(std::min(size_ * 2, kMaxSize));
      if (!Place(bitmap.width, bitmap.height, x, y)) return nullptr;
    }
    for (int row = 0; row < bitmap.height; ++row)
      std::memcpy(&coverage_[static_cast<std::size_t>(y + row) * size_ + x], &bitmap.coverage[row * bitmap.width],
                  bitmap.width);
    const float texel = 1.0f / static_cast<float>(size_);
    placed.u0 = static_cast<float>(x) * texel;
    placed.v0 = static_cast<float>(y) * texel;
    placed.u1 = static_cast<float>(x + bitmap.width) * texel;
    placed.v1 = static_cast<float>(y + bitmap.height) * texel;
    // An empty range is replaced, not widened: after MarkUploaded both ends are 0, and a min would
    // pull in all rows from 0 to y.
    if (dirtyYMin_ >= dirtyYMax_) {
      dirtyYMin_ = y;
      dirtyYMax_ = y + bitmap.height;
    } else {
      dirtyYMin_ = std::min(dirtyYMin_, y);
      dirtyYMax_ = std::max(dirtyYMax_, y + bitmap.height);
    }
  }
  // Blank glyphs are stored too, which saves rasterising a space again. Map elements stay put when
  // the map grows, so the pointer lasts until StartOver.
  return &glyphs_.emplace(Key(glyph, pixelSize), placed).first->second;
}
