#pragma once
// Measures labels with the font the glyph renderer draws them in, so line
// breaks and alignment match what is drawn. A backend installs it with
// TextMeasurer::Use after the program reset (which puts the fixed one back).
#include "platform/ui/TextMeasurer.h"

class Font;

class FontMeasurer : public TextMeasurer {
 public:
  explicit FontMeasurer(const Font& font) : font_(font) {}

  float Width(std::string_view text, float fontSize) const override;
  float LineHeight(float fontSize) const override;

 private:
  const Font& font_;
};
