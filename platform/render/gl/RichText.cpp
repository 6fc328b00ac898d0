#include "platform/render/gl/RichText.h"

#include <array>

namespace {
// The length of the tag at the start of `text`, or 0 when it does not start with one.
std::size_t TagLength(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kNames{"b", "i", "color", "size"};
  const std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view inside = text.substr(1, close - 1);
  if (inside.starts_with('/')) inside.remove_prefix(1);
  const std::string_view name = inside.substr(0, inside.find('='));
  for (std::string_view known : kNames) {
    if (name != known) continue;
    // Closing tags and <b>/<i> carry no value; <color> and <size> need one.
    const bool hasValue = name.size() < inside.size();
    const bool closing = text[1] == '/';
    if (closing ? !hasValue : hasValue == (known == "color" || known == "size")) return close + 1;
  }
  return 0;
}
}  // namespace

std::string RichText::Strip(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t tag = text[i] == '<' ? TagLength(text.substr(i)) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}
