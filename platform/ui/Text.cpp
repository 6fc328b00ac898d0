/*
 * Breaks a string into positioned lines and appends them to the render list as text runs. The
 * setters just store values; LayOut() does the work when lines() or AppendTo() asks for it, and
 * keeps the result in mutable members until its key or the text differs. Line boxes are in the
 * object's own space and are mapped to the screen when drawn.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/list/RenderList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UIDrawContext.h"

TIDY_REGISTER_COMPONENT(Text, t) {
  t.Base<Graphic>();
  t.Property<std::string>("text", &Text::text, &Text::setText);
  t.Property<int>("fontSize", &Text::fontSize, &Text::setFontSize);
  t.Property<Alignment>("alignment", &Text::alignment, &Text::setAlignment);
  t.Property<Text::HorizontalOverflow>("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow);
  t.Property<Text::VerticalOverflow>("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow);
  t.Property<float>("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing);
  t.Property<std::string>("font", &Text::font, &Text::setFont);
}

const std::vector<Text::Line>& Text::lines() const {
  const RectTransform* rt = rectTransform();
  LayOut(rt ? rt->rect() : Rect{}, TextMeasurer::Current());
  return lines_;
}

void Text::LayOut(const Rect& rect, const TextMeasurer& measurer) const {
  // The measurer's address is part of the key, so installing another one causes a new layout.
  const LayoutKey key{rect.size(), fontSize_, alignment_, horizontalOverflow_, verticalOverflow_, lineSpacing_,
                      &measurer};
  if (laidOut_ && key == layoutKey_ && laidOutText_ == text_) return;
  layoutKey_ = key;
  laidOutText_ = text_;
  laidOut_ = true;
  lines_.clear();

  const float size = static_cast<float>(fontSize_);
  // BreakLines() reads a width of 0 as no wrapping, so a wrapped label with no width gets a tiny
  // positive one instead.
  const float maxWidth = horizontalOverflow_ == HorizontalOverflow::Wrap ? std::max(rect.width(), 1e-3f) : 0;
  std::vector<TextLine> broken = measurer.BreakLines(text_, size, maxWidth);
  const float lineHeight = measurer.LineHeight(size) * lineSpacing_;
  if (verticalOverflow_ == VerticalOverflow::Truncate && lineHeight > 0) {
    // Counts whole lines: height 50 with lines of 16.8 gives 2. The small addition keeps a height
    // of exactly three lines from rounding down to 2.
    const auto fitting = static_cast<std::size_t>(std::max(0.0f, std::floor(rect.height() / lineHeight + 1e-4f)));
    if (broken.size() > fitting) broken.resize(fitting);
  }

  const int column = AlignmentColumn(alignment_);
  const int row = AlignmentRow(alignment_);
  const float blockHeight = lineHeight * static_cast<float>(broken.size());
  // y points up, so lines are stacked downwards from here. In the middle row, two lines of 16.8
  // start 16.8 above the centre. The block height counts just the lines that survived truncation.
  float top = row == 0 ? rect.yMax : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.yMin + blockHeight;
  for (const TextLine& l : broken) {
    const float left = column == 0 ? rect.xMin : column == 1 ? rect.center().x - l.width * 0.5f : rect.xMax - l.width;
    lines_.push_back({text_.substr(l.begin, l.length), Rect{left, top - lineHeight, left + l.width, top}});
    top -= lineHeight;
  }
}

void Text::AppendTo(RenderList& list, const UIDrawContext& context) const {
  const Color color = DrawColor(context);
  if (color.a <= 0 || text_.empty()) return;
  const TextMeasurer& measurer = TextMeasurer::Current();
  const RectTransform* rt = rectTransform();
  LayOut(rt ? rt->rect() : Rect{}, measurer);

  const Transform2D& t = context.localToScreen;
  // The lengths of the transformed axes, so rotation does not change the text's size.
  const float scaleX = std::hypot(t.a, t.b), scaleY = std::hypot(t.c, t.d);
  const Color premultiplied = Premultiplied(color);
  for (const Line& line : lines_) {
    // A blank line has nothing to draw, but it has already taken up its height in the layout.
    if (line.text.empty()) continue;
    TextRun run;
    run.text = line.text;
    run.font = font_;
    run.position = t.Apply({line.box.xMin, line.box.yMin, 0}).xy();
    run.width = line.box.width() * scaleX;
    run.lineHeight = line.box.height() * scaleY;
    run.fontSize = static_cast<float>(fontSize_) * scaleY;
    run.premultipliedColor = premultiplied;
    run.clip = context.clip;
    run.source = &object();
    list.AddText(std::move(run));
  }
}
