#pragma once
// Glyphs of one font rasterised at the pixel sizes text is drawn at, packed
// in rows into one coverage texture. Text is rasterised at its size in device
// pixels, so it stays crisp at any pixel ratio. When the texture is full it
// grows, up to kMaxSize, and after that starts over empty; `generation()`
// changes whenever glyphs placed earlier are no longer where they were.
#include <cstdint>
#include <unordered_map>
#include <vector>

class Font;

class GlyphAtlas {
 public:
  static constexpr int kInitialSize = 512;
  static constexpr int kMaxSize = 2048;
  // Larger text is drawn from glyphs of this size, scaled.
  static constexpr int kMaxPixelSize = 256;

  struct Glyph {
    int width = 0, height = 0;  // pixels; 0 for glyphs with nothing to draw (space)
    int left = 0, top = 0;      // from the pen on the baseline to the top-left corner, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's top row
  };

  explicit GlyphAtlas(const Font& font);

  const Font& font() const { return font_; }
  // nullptr when the glyph cannot be placed even in an emptied texture.
  const Glyph* Find(int glyph, int pixelSize);

  int size() const { return size_; }
  const std::vector<unsigned char>& coverage() const { return coverage_; }  // size x size, rows top first
  std::uint32_t generation() const { return generation_; }
  // Rows changed since the last MarkUploaded (empty when yMin >= yMax).
  int dirtyYMin() const { return dirtyYMin_; }
  int dirtyYMax() const { return dirtyYMax_; }
  void MarkUploaded();

 private:
  bool Place(int width, int height, int& x, int& y);
  void StartOver(int size);

  const Font& font_;
  int size_ = 0;
  std::vector<unsigned char> coverage_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::uint32_t generation_ = 0;
  int dirtyYMin_ = 0, dirtyYMax_ = 0;
};
