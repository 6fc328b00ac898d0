#pragma once
#include <cstdint>

// Only duster, sponge and brush are offered in a room; the others keep their
// numbers because rows and statics store tools by value.
enum class ToolType : std::int32_t {
  mop = 0,
  cloth = 1,
  glass = 2,
  duster = 3,
  sponge = 4,
  broom = 5,
  brush = 6,
  none = 7,
};
