#pragma once
// Lays out the active children of its object in cells of one size with
// spacing between them, filling rows first (horizontal start axis) or
// columns first (vertical), from a chosen corner, and either as many per row
// as fit or a fixed number of rows or columns. The block of cells sits in the
// rectangle (less the padding) by the child alignment. Children are anchored
// to the grid's upper-left corner and sized to the cell.
//
// It lays out when it is enabled, when its settings change and after every
// frame's updates, so children added or switched on by the game take their
// places before the frame is drawn.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vec.h"
#include "platform/ui/Alignment.h"

class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize() const { return cellSize_; }
  void setCellSize(Vec2 size) { Change(cellSize_, size); }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 spacing) { Change(spacing_, spacing); }
  Corner startCorner() const { return startCorner_; }
  void setStartCorner(Corner corner) { Change(startCorner_, corner); }
  Axis startAxis() const { return startAxis_; }
  void setStartAxis(Axis axis) { Change(startAxis_, axis); }
  Alignment childAlignment() const { return childAlignment_; }
  void setChildAlignment(Alignment alignment) { Change(childAlignment_, alignment); }
  Constraint constraint() const { return constraint_; }
  void setConstraint(Constraint constraint) { Change(constraint_, constraint); }
  int constraintCount() const { return constraintCount_; }
  void setConstraintCount(int count) { Change(constraintCount_, count < 1 ? 1 : count); }
  // Left, right, top, bottom.
  std::array<float, 4> padding() const { return padding_; }
  void setPadding(std::array<float, 4> padding) { Change(padding_, padding); }

  void LayOut();

  void OnEnable() override { LayOut(); }
  void LateUpdate() override { LayOut(); }

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (isActiveAndEnabled()) LayOut();
  }

  Vec2 cellSize_{100, 100};
  Vec2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Alignment childAlignment_ = Alignment::UpperLeft;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  std::array<float, 4> padding_{0, 0, 0, 0};
};
