#pragma once
// Colour names the log's rich-text markup accepts, in their fixed order.
#include <string>

enum class Colors {
  aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
  magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow
};

// The lower-case member name, as the markup spells it.
std::string ColorName(Colors color);
