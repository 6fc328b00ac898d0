#pragma once
// A TrueType face read with stb_truetype: its metrics, glyph advances with
// kerning, and glyph bitmaps at a pixel size. Metrics are in ems (multiply by
// the font size in pixels); text given here carries no rich-text tags.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

class Font {
 public:
  struct PlacedGlyph {
    int glyph;  // index in the face
    float x;    // pen position from the line start, in ems
  };
  struct GlyphBitmap {
    int width = 0, height = 0;
    // From the pen position on the baseline to the bitmap's top-left corner, pixels, y up.
    int left = 0, top = 0;
    std::vector<unsigned char> coverage;  // rows top first
  };

  // nullptr when the bytes are not a font stb_truetype can read.
  static std::unique_ptr<Font> Load(std::string bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float ascent() const { return ascent_; }    // above the baseline, positive
  float descent() const { return descent_; }  // below the baseline, negative
  float lineGap() const { return lineGap_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  // Glyphs of UTF-8 text in order, kerning applied. Line breaks are not handled here.
  void Place(std::string_view text, std::vector<PlacedGlyph>& out) const;
  float Width(std::string_view text) const;

  GlyphBitmap Rasterise(int glyph, int pixelSize) const;

 private:
  Font();
  int GlyphIndex(char32_t codePoint) const;
  float Advance(int glyph) const;
  // Calls onGlyph(glyph, penX) for each glyph and returns the pen's end.
  template <class OnGlyph>
  float Walk(std::string_view text, OnGlyph&& onGlyph) const;

  std::string bytes_;  // stb_truetype reads from here
  std::unique_ptr<stbtt_fontinfo> info_;
  float emScale_ = 0;  // font units to ems
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::unordered_map<char32_t, int> glyphIndices_;
  mutable std::unordered_map<int, float> advances_;
};
