#pragma once
// Labels may carry rich-text tags (<b>, <i>, <color=...>, <size=...> and their
// closing forms). The glyph renderer draws them plainly: the tags are taken
// out before text is measured or drawn, so a label lays out as it looks.
#include <string>
#include <string_view>

class RichText {
 public:
  static std::string Strip(std::string_view text);
};
