/*
 * Measures text and breaks it into lines, working in byte offsets that fall on UTF-8 character
 * boundaries. BreakLines() splits at newlines and BreakParagraph() wraps each piece, measuring
 * through the virtual Width(), so an installed measurer changes the breaks as well. The current
 * measurer is a plain pointer that is not owned.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/core/Statics.h"

namespace {
const TextMeasurer kFixedAdvance;
const TextMeasurer* gCurrent = &kFixedAdvance;
const StaticsRegistrar kRegisterCurrent([] {
  // The reset returns to the built-in measurer, letting go of any installed one.
  Statics::RegisterReset("TextMeasurer.current", [] { gCurrent = &kFixedAdvance; });
});

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Needs i to be inside the text; the result is at most text.size().
std::size_t NextCodePoint(std::string_view text, std::size_t i) {
  ++i;
  while (i < text.size() && IsContinuationByte(text[i])) ++i;
  return i;
}
}  // namespace

const TextMeasurer& TextMeasurer::Current() { return *gCurrent; }

void TextMeasurer::Use(const TextMeasurer* measurer) { gCurrent = measurer ? measurer : &kFixedAdvance; }

float TextMeasurer::Width(std::string_view text, float fontSize) const {
  std::size_t codePoints = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++codePoints;
  return static_cast<float>(codePoints) * fontSize * 0.5f;
}

float TextMeasurer::LineHeight(float fontSize) const { return fontSize * 1.2f; }

std::vector<TextLine> TextMeasurer::BreakLines(std::string_view text, float fontSize, float maxWidth) const {
  std::vector<TextLine> lines;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    BreakParagraph(text, begin, end, fontSize, maxWidth, lines);
    // Checked after the piece is added, so empty text yields one empty line and "a\n" yields two
    // lines.
    if (end == text.size()) break;
    begin = end + 1;
  }
  return lines;
}

void TextMeasurer::BreakParagraph(std::string_view text, std::size_t begin, std::size_t end, float fontSize,
                                  float maxWidth, std::vector<TextLine>& out) const {
  auto emit = [&](std::size_t from, std::size_t to) {
    out.push_back({from, to - from, Width(text.substr(from, to - from), fontSize)});
  };
  auto fits = [&](std::size_t from, std::size_t to) {
    return maxWidth <= 0 || Width(text.substr(from, to - from), fontSize) <= maxWidth;
  };
  if (fits(begin, end)) return emit(begin, end);

  std::size_t lineStart = begin;
  while (lineStart < end) {
    // The longest run of whole words from lineStart that fits.
    std::size_t lineEnd = lineStart;
    std::size_t search = lineStart;
    while (true) {
      std::size_t next = text.find(' ', search);
      // The search covers the whole text, so a space found in a later paragraph is cut back to
      // this one's end.
      if (next == std::string_view::npos || next > end) next = end;
      if (!fits(lineStart, next)) break;
      lineEnd = next;
      if (next == end) break;
      search = next + 1;
    }
    if (lineEnd == lineStart) {
      // Not even the first word fits: cut it where the width runs out, one character at least.
      lineEnd = NextCodePoint(text, lineStart);
      while (lineEnd < end && text[lineEnd] != ' ' && fits(lineStart, NextCodePoint(text, lineEnd)))
        lineEnd = NextCodePoint(text, lineEnd);
    }
    // With 5 units per character and maxWidth 27, "aa bb cc" gives bytes 0 to 5, skips the space,
    // then gives 6 to 8.
    emit(lineStart, lineEnd);
    lineStart = lineEnd;
    while (lineStart < end && text[lineStart] == ' ') ++lineStart;
  }
}
