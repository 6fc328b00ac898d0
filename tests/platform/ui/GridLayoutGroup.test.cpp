/*
 * Checks where a GridLayoutGroup puts its active children and the size it gives them, for
 * different start corners, axes, constraints and alignments. The parameterised test sets up one
 * grid per GridCase and compares the cells with centres worked out by hand; the frame test
 * switches a child on and resizes the grid. Positions are measured from the grid's centre with y
 * pointing up.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <vector>

#include "tests/platform/ui/UIScene.h"

namespace {
struct GridCase {
  const char* name;
  GridLayoutGroup::Axis axis;
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Constraint constraint;
  // The Flexible cases pass 1 and still place several cells per line, so the count matters only
  // with a fixed row or column constraint.
  int count;
  Alignment alignment;
  std::vector<Vec2> centres;  // of the five cells, from the grid's centre
};

class GridLayoutTest : public UISceneTest, public ::testing::WithParamInterface<GridCase> {};

// A 400 x 300 grid of 100 x 50 cells, 10 apart across and 20 apart down.
TEST_P(GridLayoutTest, PlacesTheActiveChildrenInCells) {
  const GridCase& c = GetParam();
  SceneObject* canvas = MakeCanvas();
  RectTransform* gridRect = MakeRect("Grid", canvas, {400, 300});
  std::vector<RectTransform*> cells;
  // The 7 x 7 start size differs from the cell size, so the size checks below show that the grid
  // resizes its children.
  for (int i = 0; i < 6; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), &gridRect->object(), {7, 7}));
  cells[2]->object().SetActive(false);  // takes no cell
  // Dropping the inactive child keeps the remaining five in step with the indices of c.centres.
  cells.erase(cells.begin() + 2);

  auto* grid = gridRect->object().AddComponent<GridLayoutGroup>();
  grid->setCellSize({100, 50});
  grid->setSpacing({10, 20});
  grid->setStartAxis(c.axis);
  grid->setStartCorner(c.corner);
  grid->setConstraint(c.constraint);
  grid->setConstraintCount(c.count);
  grid->setChildAlignment(c.alignment);

  for (std::size_t i = 0; i < cells.size(); ++i) {
    // No frame has run since the setters, so reading a position must already give the finished
    // layout.
    const Vec3 p = cells[i]->object().localPosition();
    EXPECT_NEAR(p.x, c.centres[i].x, 1e-3) << c.name << " cell " << i;
    EXPECT_NEAR(p.y, c.centres[i].y, 1e-3) << c.name << " cell " << i;
    EXPECT_NEAR(cells[i]->size().x, 100, 1e-3);
    EXPECT_NEAR(cells[i]->size().y, 50, 1e-3);
  }
}

using G = GridLayoutGroup;
// Three columns need 320 of the 400 units and a fourth would need 430; four rows need 260 of 300
// and a fifth would need 330. The first centre is thus (-200 + 50, 150 - 25) = (-150, 125). A
// single fixed row may run past the edge, as 290 shows. Two centred columns form a 210 x 190 block
// starting at (-105 + 50, 95 - 25) = (-55, 70).
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutTest,
    ::testing::Values(
        GridCase{"rows_first_as_many_as_fit", G::Axis::Horizontal, G::Corner::UpperLeft, G::Constraint::Flexible, 1,
                 Alignment::UpperLeft, {{-150, 125}, {-40, 125}, {70, 125}, {-150, 55}, {-40, 55}}},
        GridCase{"columns_first", G::Axis::Vertical, G::Corner::UpperLeft, G::Constraint::Flexible, 1,
                 Alignment::UpperLeft, {{-150, 125}, {-150, 55}, {-150, -15}, {-150, -85}, {-40, 125}}},
        GridCase{"one_row", G::Axis::Vertical, G::Corner::UpperLeft, G::Constraint::FixedRowCount, 1,
                 Alignment::UpperLeft, {{-150, 125}, {-40, 125}, {70, 125}, {180, 125}, {290, 125}}},
        GridCase{"from_the_upper_right", G::Axis::Horizontal, G::Corner::UpperRight, G::Constraint::Flexible, 1,
                 Alignment::UpperLeft, {{70, 125}, {-40, 125}, {-150, 125}, {70, 55}, {-40, 55}}},
        GridCase{"two_columns_centred", G::Axis::Horizontal, G::Corner::UpperLeft, G::Constraint::FixedColumnCount,
                 2, Alignment::MiddleCenter, {{-55, 70}, {55, 70}, {-55, 0}, {55, 0}, {-55, -70}}}),
    [](const auto& info) { return std::string(info.param.name); });

class GridFrameTest : public UISceneTest {};

TEST_F(GridFrameTest, AGridTakesInChildrenSwitchedOnDuringTheFrame) {
  SceneObject* canvas = MakeCanvas();
  RectTransform* gridRect = MakeRect("Grid", canvas, {400, 300});
  auto* grid = gridRect->object().AddComponent<GridLayoutGroup>();
  grid->setCellSize({100, 50});
  RectTransform* first = MakeRect("First", &gridRect->object(), {1, 1});
  RectTransform* second = MakeRect("Second", &gridRect->object(), {1, 1});
  first->object().SetActive(false);
  Frames(1);
  // With First inactive, Second moves up into the first cell; once First is back it shifts one
  // 100-unit cell to the right, as no spacing is set.
  EXPECT_NEAR(second->object().localPosition().x, -150, 1e-3);

  first->object().SetActive(true);
  Frames(1);
  EXPECT_NEAR(first->object().localPosition().x, -150, 1e-3);
  EXPECT_NEAR(second->object().localPosition().x, -50, 1e-3);

  gridRect->setSizeDelta({600, 300});  // cells hold to the upper-left corner as the grid grows
  // The left edge is now at -300, so the first cell is centred at -250 and the second at -150.
  EXPECT_NEAR(second->object().localPosition().x, -150, 1e-3);
}
}  // namespace
