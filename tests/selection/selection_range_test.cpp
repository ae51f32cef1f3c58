// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/selection_range.h"

#include <gtest/gtest.h>

namespace vantile {
namespace {

// A view of 62 x 24 cells whole, as the dialog shows.
class SelectionRangeTest : public testing::Test {
 protected:
  // The 3 and 5 spare pixels leave a partial column and row at the edges, which must not count as
  // shown whole.
  void SetUp() override { grid.View().SetViewportSize(62 * 8 + 3, 24 * 16 + 5); }
  int X(int col) const { return (col - grid.View().LeftCol()) * 8 + 3; }
  int Y(int row) const { return (row - grid.View().TopRow()) * 16 + 7; }
  // Each point is worked out just before its event, so a scroll caused by the press is allowed
  // for.
  void Drag(CellPos from, CellPos to, ShiftState shift = {}) {
    grid.PointerPressed(shift, X(from.Col), Y(from.Row));
    grid.PointerMoved(X(to.Col), Y(to.Row));
    grid.PointerReleased();
  }

  SelectionRange grid;
};

TEST_F(SelectionRangeTest, DraggingEitherWayGivesTheSameRegion) {
  Drag({10, 10}, {3, 2});
  EXPECT_EQ(grid.Selected(), (TGridRect{3, 2, 10, 10}));
  EXPECT_EQ(grid.Current(), (CellPos{10, 10}));  // the pressed cell
  Drag({3, 2}, {10, 10});
  EXPECT_EQ(grid.Selected(), (TGridRect{3, 2, 10, 10}));
  EXPECT_TRUE(grid.IsSelected({3, 10}));
  EXPECT_FALSE(grid.IsSelected({11, 10}));
}

TEST_F(SelectionRangeTest, ShiftClickMovesTheAnchorOnly) {
  Drag({5, 5}, {5, 5});
  // A plain press would start a new range at (8, 9); with Shift the range runs from the current
  // cell (5, 5) to there.
  grid.PointerPressed({.Shift = true}, X(8), Y(9));
  grid.PointerReleased();
  EXPECT_EQ(grid.Selected(), (TGridRect{5, 5, 8, 9}));
  EXPECT_EQ(grid.Current(), (CellPos{5, 5}));
}

TEST_F(SelectionRangeTest, ASelectionBelowThePictureShowsNoCell) {
  grid.SetSelection({0, 100}, {0, 100});
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) ASSERT_FALSE(grid.IsSelected({col, row}));
  }
  EXPECT_EQ(grid.Selected(), (TGridRect{0, 100, 0, 100}));
}

TEST_F(SelectionRangeTest, DraggingPastTheEdgeScrollsAndTakesTheAnchorAlong) {
  grid.PointerPressed({}, X(50), Y(5));
  // This is x = 536 in a view 499 wide, while the row stays inside, so only columns scroll.
  grid.PointerMoved(62 * 8 + 40, Y(7));  // right of the grid
  ASSERT_TRUE(grid.AutoScrolling());
  for (int i = 0; i < 5; ++i) grid.AutoScrollTick();
  // One column per tick: with column 5 at the left, the 62 whole columns end at 5 + 61 = 66.
  EXPECT_EQ(grid.View().LeftCol(), 5);
  EXPECT_EQ(grid.Anchor(), (CellPos{66, 7}));  // the last column shown whole
  // Far more ticks than needed: scrolling stops at left column 80 - 62 = 18, which puts the anchor
  // on column 79.
  for (int i = 0; i < 50; ++i) grid.AutoScrollTick();
  EXPECT_EQ(grid.Anchor(), (CellPos{79, 7}));
  grid.PointerReleased();
  EXPECT_FALSE(grid.AutoScrolling());
  EXPECT_EQ(grid.Selected(), (TGridRect{50, 5, 79, 7}));
}

TEST_F(SelectionRangeTest, KeysMoveTheRangeAndShiftWidensIt) {
  grid.SetSelection({0, 100}, {0, 100});
  // Row 100 is first brought back to 49, then Right moves column 0 to 1.
  grid.KeyPressed(Key::Right, {});  // starts from the nearest cell of the picture
  EXPECT_EQ(grid.Selected(), (TGridRect{1, 49, 1, 49}));
  grid.KeyPressed(Key::Up, {.Shift = true});
  grid.KeyPressed(Key::Left, {.Shift = true});
  // The anchor went from (1, 49) over (1, 48) to (0, 48), while the current cell stayed at (1,
  // 49).
  EXPECT_EQ(grid.Selected(), (TGridRect{0, 48, 1, 49}));
  grid.KeyPressed(Key::Home, {.Ctrl = true});
  EXPECT_EQ(grid.Selected(), (TGridRect{0, 0, 0, 0}));
  EXPECT_EQ(grid.View().TopRow(), 0);
}

}  // namespace
}  // namespace vantile
