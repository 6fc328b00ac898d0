#pragma once
// Where something sits in a rectangle: upper, middle and lower rows, each
// left, centre and right (text in its label, cells in their grid).
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                       LowerCenter, LowerRight };

// 0 left, 1 centre, 2 right.
constexpr int AlignmentColumn(Alignment a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
constexpr int AlignmentRow(Alignment a) { return static_cast<int>(a) / 3; }
