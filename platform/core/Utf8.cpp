/*
 * Validates a string by decoding each sequence from its lead byte and judging the code point that
 * results; empty text is valid.
 */
#include "platform/core/Utf8.h"

#include <cstddef>
#include <cstdint>

bool Utf8::IsValid(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int follow;
    std::uint32_t code;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      follow = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      follow = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      follow = 3, code = lead & 0x07;
    } else {
      return false;
    }
    // i + follow is the last byte needed, so a sequence cut off by the end fails before being
    // read.
    if (i + follow >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by continuation bytes: C0 80 decodes to 0, below 0x80, and is refused.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += follow + 1;
  }
  return true;
}
