#pragma once
// An axis-aligned rectangle by its edges: interface rectangles in their own
// units, clip rectangles and screen bounds in device pixels (y up).
#include <algorithm>

#include "platform/core/Vec.h"

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  static constexpr Rect FromMinSize(Vec2 min, Vec2 size) { return {min.x, min.y, min.x + size.x, min.y + size.y}; }

  constexpr float width() const { return xMax - xMin; }
  constexpr float height() const { return yMax - yMin; }
  constexpr Vec2 min() const { return {xMin, yMin}; }
  constexpr Vec2 max() const { return {xMax, yMax}; }
  constexpr Vec2 size() const { return {width(), height()}; }
  constexpr Vec2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
  constexpr bool empty() const { return xMax <= xMin || yMax <= yMin; }
  constexpr bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  // Disjoint rectangles give an empty one (zero size), never a negative one.
  constexpr Rect Intersect(const Rect& o) const {
    Rect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
  }
  constexpr bool operator==(const Rect&) const = default;
};
