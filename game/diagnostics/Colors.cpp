/*
 * Finds a colour's markup name by using the enumerator's position as an index, so table and enum
 * must keep the same order.
 */
#include "game/diagnostics/Colors.h"

#include <array>

std::string ColorName(Colors color) {
  static constexpr std::array<const char*, 21> kNames{
      "aqua",    "black",  "blue",   "brown", "cyan",   "darkblue", "fuchsia", "green", "grey", "lightblue", "lime",
      "magenta", "maroon", "navy",   "olive", "purple", "red",      "silver",  "teal",  "white", "yellow"};
  const auto index = static_cast<std::size_t>(color);
  // A value past the table reads as white.
  return index < kNames.size() ? kNames[index] : "white";
}
