#pragma once
// How wide text is and how high its lines are, and where it breaks into
// lines. The default gives every character the same advance, so layout and
// wrapping are the same on every machine; the glyph renderer installs one
// that measures its font.
#include <cstddef>
#include <string_view>
#include <vector>

struct TextLine {
  std::size_t begin = 0;   // byte range in the text
  std::size_t length = 0;
  float width = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // Half the font size per character (code point).
  virtual float Width(std::string_view text, float fontSize) const;
  virtual float LineHeight(float fontSize) const;

  // Lines at each "\n", and where a line would be wider than maxWidth, at the
  // last space that fits (a word wider than the whole line is cut). maxWidth
  // <= 0 never wraps. The spaces a line breaks at belong to no line.
  std::vector<TextLine> BreakLines(std::string_view text, float fontSize, float maxWidth) const;

  static const TextMeasurer& Current();
  // nullptr puts the fixed-advance measurer back. The measurer must outlive its use.
  static void Use(const TextMeasurer* measurer);

 private:
  void BreakParagraph(std::string_view text, std::size_t begin, std::size_t end, float fontSize, float maxWidth,
                      std::vector<TextLine>& out) const;
};
