#pragma once
// A text label: its text laid out in its rectangle by size, alignment and
// wrapping, tinted by its colour. Rich-text tags are not interpreted; they
// are measured and drawn as written.
#include <string>
#include <vector>

#include "platform/render/list/Rect.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"

class TextMeasurer;

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  // Lines that do not fit the rectangle's height are dropped (Truncate) or
  // drawn outside it (Overflow, the default, so no label goes blank when its
  // box is a little low for its font).
  enum class VerticalOverflow { Truncate, Overflow };

  struct Line {
    std::string text;
    Rect box;  // in the object's own space, like the rectangle
  };

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void setFontSize(int size) { fontSize_ = size; }
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment) { alignment_ = alignment; }
  HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
  VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
  const std::string& font() const { return font_; }
  void setFont(std::string font) { font_ = std::move(font); }

  // The lines as laid out for the current text, rectangle and measurer.
  const std::vector<Line>& lines() const;

  void AppendTo(RenderList& list, const UIDrawContext& context) const override;

 private:
  struct LayoutKey {
    Vec2 size;
    int fontSize = 0;
    Alignment alignment{};
    HorizontalOverflow horizontal{};
    VerticalOverflow vertical{};
    float lineSpacing = 0;
    const TextMeasurer* measurer = nullptr;
    bool operator==(const LayoutKey&) const = default;
  };
  void LayOut(const Rect& rect, const TextMeasurer& measurer) const;

  std::string text_;
  int fontSize_ = 14;
  Alignment alignment_ = Alignment::UpperLeft;
  HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow_ = VerticalOverflow::Overflow;
  float lineSpacing_ = 1;
  std::string font_;

  mutable LayoutKey layoutKey_;
  mutable std::string laidOutText_;
  mutable bool laidOut_ = false;
  mutable std::vector<Line> lines_;
};
