/*
 * Measures text by stripping its tags and scaling the font's em-based width and line height by the
 * font size.
 */
#include "platform/render/gl/FontMeasurer.h"

#include "platform/render/gl/Font.h"
#include "platform/render/gl/RichText.h"

float FontMeasurer::Width(std::string_view text, float fontSize) const {
  return font_.Width(RichText::Strip(text)) * fontSize;
}

float FontMeasurer::LineHeight(float fontSize) const { return font_.lineHeight() * fontSize; }
