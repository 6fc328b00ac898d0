/*
 * Places the active children that have a rectangle into a grid, working everything out afresh on
 * each call. LayOut counts the children, derives columns and rows from the constraint, positions
 * the resulting block by the alignment, then gives each child its cell. It reads the grid's own
 * rectangle and writes only to the children's.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

TIDY_REGISTER_COMPONENT(GridLayoutGroup, t) {
  using G = GridLayoutGroup;
  t.Property<Vec2>("cellSize", &G::cellSize, &G::setCellSize);
  t.Property<Vec2>("spacing", &G::spacing, &G::setSpacing);
  t.Property<G::Corner>("startCorner", &G::startCorner, &G::setStartCorner);
  t.Property<G::Axis>("startAxis", &G::startAxis, &G::setStartAxis);
  t.Property<Alignment>("childAlignment", &G::childAlignment, &G::setChildAlignment);
  t.Property<G::Constraint>("constraint", &G::constraint, &G::setConstraint);
  t.Property<int>("constraintCount", &G::constraintCount, &G::setConstraintCount);
  t.Property<std::array<float, 4>>("padding", &G::padding, &G::setPadding);
}

namespace {
// Rounds up for positive numbers: 7 children in lines of 3 need 3 lines. The divisor must not be
// zero, which setConstraintCount ensures by raising smaller counts to 1.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::LayOut() {
  const RectTransform* own = object().GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> cells;
  for (const auto& child : object().children())
    if (child->activeSelf())
      if (auto* r = child->GetComponent<RectTransform>()) cells.push_back(r);
  const int n = static_cast<int>(cells.size());
  // The clamps below use n as an upper bound and need it to be at least 1.
  if (n == 0) return;

  const Vec2 size = own->rect().size();
  const float padLeft = padding_[0], padRight = padding_[1], padTop = padding_[2], padBottom = padding_[3];
  int columns = 1, rows = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = constraintCount_;
    rows = CeilDiv(n, columns);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
    columns = CeilDiv(n, rows);
  } else {
    auto fitting = [](float space, float cell, float gap) {
      // The last cell needs no gap after it, so one gap is added to the space: 320 with cells of
      // 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from rounding
      // down to 2. At least one cell is returned, even when none fits.
      return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    columns = fitting(size.x - padLeft - padRight, cellSize_.x, spacing_.x);
    rows = fitting(size.y - padTop - padBottom, cellSize_.y, spacing_.y);
  }

  const bool rowsFirst = startAxis_ == Axis::Horizontal;
  const int perLine = std::max(1, rowsFirst ? columns : rows);
  // Counts the columns really occupied, so alignment ignores unused ones. With 4 children, 3 fixed
  // columns and a vertical start axis, rows and perLine are 2, so only 2 columns are used.
  const int usedColumns = rowsFirst ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
  const int usedRows = rowsFirst ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);

  const float blockWidth = usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x;
  const float blockHeight = usedRows * cellSize_.y + (usedRows - 1) * spacing_.y;
  // Offsets from the left and from the top edge.
  const float startX = padLeft + (size.x - blockWidth - padLeft - padRight) * AlignmentColumn(childAlignment_) * 0.5f;
  // Column and row indices of 0, 1 and 2, halved, give none, half or all of the free space. A
  // block 210 high in a height of 400, unpadded and in the middle row, starts 95 from the top.
  const float startY = padTop + (size.y - blockHeight - padTop - padBottom) * AlignmentRow(childAlignment_) * 0.5f;
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int column = rowsFirst ? i % perLine : i / perLine;
    int row = rowsFirst ? i / perLine : i % perLine;
    // Mirrors the index within the used block, so the first child lands at the chosen corner.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    RectTransform* cell = cells[static_cast<std::size_t>(i)];
    const Vec2 pivot = cell->pivot();
    cell->setAnchorMin({0, 1});
    cell->setAnchorMax({0, 1});
    cell->setSizeDelta(cellSize_);
    const float left = startX + (cellSize_.x + spacing_.x) * column;
    const float top = startY + (cellSize_.y + spacing_.y) * row;
    // Positions refer to the pivot, and y grows upwards while top is measured downwards, hence the
    // minus. A 100 x 100 cell with a centred pivot at left 110, top 0 goes to (160, -50).
    cell->setAnchoredPosition({left + cellSize_.x * pivot.x, -(top + cellSize_.y * (1 - pivot.y))});
  }
}
