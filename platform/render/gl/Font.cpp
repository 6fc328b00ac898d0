/*
 * Loads a TrueType face, lays out UTF-8 text in ems and draws single glyphs to coverage bitmaps.
 * Place and Width share Walk, so drawn and measured text agree on kerning and advances. Glyph
 * indices and advances are cached on first use inside const methods, so concurrent calls on one
 * font need outside locking.
 */
#include "platform/render/gl/Font.h"

#include <cmath>

#include <stb/stb_truetype.h>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point and moves `i` past it; a broken sequence gives the
// replacement character and skips one byte, so bad text still draws.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The lead byte's high bits give the number of bytes that follow: 110 means one, 1110 two, 11110
  // three; anything else cannot start a sequence.
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return kReplacement;
  }
  // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the lead gives 2; the
  // next bytes make it 130, then 8364, which is U+20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Only the lead is skipped, as the byte that broke the sequence may start a character
      // itself.
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}
}  // namespace

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(std::string bytes) {
  std::unique_ptr<Font> font(new Font());
  // Moved into the font before the pointer is taken, because stb_truetype keeps reading through
  // that pointer for the font's whole life.
  font->bytes_ = std::move(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
  if (font->bytes_.size() < 12) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), data, offset)) return nullptr;
  // Scaling one em to one pixel turns font units into ems: at 2048 units an em, an ascent of 1536
  // becomes 0.75.
  font->emScale_ = stbtt_ScaleForMappingEmToPixels(font->info_.get(), 1.0f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(font->info_.get(), &ascent, &descent, &lineGap);
  font->ascent_ = static_cast<float>(ascent) * font->emScale_;
  font->descent_ = static_cast<float>(descent) * font->emScale_;
  font->lineGap_ = static_cast<float>(lineGap) * font->emScale_;
  return font;
}

int Font::GlyphIndex(char32_t codePoint) const {
  // One lookup both finds and inserts. A character the face lacks gives glyph 0, which is cached
  // like the rest.
  auto [it, added] = glyphIndices_.try_emplace(codePoint, 0);
  if (added) it->second = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
  return it->second;
}

float Font::Advance(int glyph) const {
  auto [it, added] = advances_.try_emplace(glyph, 0.0f);
  if (added) {
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
    it->second = static_cast<float>(advance) * emScale_;
  }
  return it->second;
}

template <class OnGlyph>
float Font::Walk(std::string_view text, OnGlyph&& onGlyph) const {
  float pen = 0;
  int previous = -1;
  for (std::size_t i = 0; i < text.size();) {
    const int glyph = GlyphIndex(NextCodePoint(text, i));
    // Kerning moves the pen before the glyph is reported. With an advance of 0.6 and kerning of
    // -0.05, the second glyph sits at 0.55.
    if (previous >= 0) pen += static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph)) * emScale_;
    onGlyph(glyph, pen);
    pen += Advance(glyph);
    previous = glyph;
  }
  return pen;
}

void Font::Place(std::string_view text, std::vector<PlacedGlyph>& out) const {
  out.clear();
  Walk(text, [&](int glyph, float x) { out.push_back({glyph, x}); });
}

float Font::Width(std::string_view text) const {
  return Walk(text, [](int, float) {});
}

Font::GlyphBitmap Font::Rasterise(int glyph, int pixelSize) const {
  GlyphBitmap bitmap;
  const float scale = emScale_ * static_cast<float>(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.width = std::max(0, x1 - x0);
  bitmap.height = std::max(0, y1 - y0);
  bitmap.left = x0;
  // stb_truetype's box has y pointing down, so a top edge at -12 is 12 pixels above the baseline.
  bitmap.top = -y0;
  // Glyphs without ink, such as a space, end here with no coverage.
  if (bitmap.width == 0 || bitmap.height == 0) return bitmap;
  bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
  stbtt_MakeGlyphBitmap(info_.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}
