// SPDX-License-Identifier: GPL-3.0-or-later
// The cell grid's viewport and navigation keys, on a grid that is not the picture's size, so that
// nothing in them may assume 80 x 50.
#include <gtest/gtest.h>

#include "platform/cell_viewport.h"
#include "platform/grid_navigation.h"

namespace vantile {
namespace {

// A 30 x 20 grid seen through a view of 10 x 6 cells whole.
CellViewport SmallView() {
  CellViewport view(30, 20);
  // The 3 and 5 spare pixels show part of an eleventh column and a seventh row, which must not
  // count as shown whole.
  view.SetViewportSize(10 * CellWidth + 3, 6 * CellHeight + 5);
  return view;
}

TEST(CellViewportTest, ScrollsAndMapsWithinItsOwnGrid) {
  CellViewport view = SmallView();
  // The last scroll positions are the grid less the whole cells shown: 30 - 10 = 20 and 20 - 6 =
  // 14.
  EXPECT_EQ(view.MaxLeftCol(), 20);
  EXPECT_EQ(view.MaxTopRow(), 14);
  // The result tells whether the view moved, and it already starts at 0, 0.
  EXPECT_FALSE(view.ScrollTo(0, 0));
  EXPECT_TRUE(view.ScrollTo(99, 99));
  EXPECT_EQ(view.LeftCol(), 20);
  EXPECT_EQ(view.TopRow(), 14);
  // The scroll position is added to the cell under the pixel: 9 + 20 = 29 and 5 + 14 = 19.
  EXPECT_EQ(view.CellAt(9 * CellWidth, 5 * CellHeight), (CellPos{29, 19}));
  EXPECT_EQ(view.CellAt(10 * CellWidth, 0), std::nullopt);  // beyond the grid's last column
  EXPECT_TRUE(view.ShowFully({0, 0}));
  EXPECT_EQ(view.LeftCol(), 0);
  EXPECT_EQ(view.Clamp({-4, 25}), (CellPos{0, 19}));
}

// At each zoom a cell takes zoom times its pixels: the view shows fewer cells and the pointer
// finds them through the larger cells.
TEST(CellViewportTest, ZoomSizesTheViewAndMapsThePointer) {
  const struct {
    int Zoom;
    int FullCols, FullRows, Cols, Rows;
  } cases[] = {
      {1, 10, 6, 11, 7},
      {2, 5, 3, 6, 4},
      {3, 3, 2, 4, 3},
      {4, 2, 1, 3, 2},
  };
  for (const auto& c : cases) {
    CellViewport view = SmallView();
    EXPECT_EQ(view.SetZoom(c.Zoom), c.Zoom != 1) << c.Zoom;
    ASSERT_EQ(view.Zoom(), c.Zoom);
    view.ScrollTo(0, 0);
    EXPECT_EQ(view.FullyVisibleCols(), c.FullCols) << c.Zoom;
    EXPECT_EQ(view.FullyVisibleRows(), c.FullRows) << c.Zoom;
    EXPECT_EQ(view.VisibleCols(), c.Cols) << c.Zoom;
    EXPECT_EQ(view.VisibleRows(), c.Rows) << c.Zoom;
    EXPECT_EQ(view.MaxLeftCol(), 30 - c.FullCols) << c.Zoom;
    EXPECT_EQ(view.MaxTopRow(), 20 - c.FullRows) << c.Zoom;
    const int width = CellWidth * c.Zoom;
    const int height = CellHeight * c.Zoom;
    EXPECT_EQ(view.CellAt(2 * width, 1 * height), (CellPos{2, 1})) << c.Zoom;
    EXPECT_EQ(view.CellAt(2 * width - 1, 1 * height - 1), (CellPos{1, 0})) << c.Zoom;
    EXPECT_EQ(view.CellAt(3 * width - 1, 2 * height - 1), (CellPos{2, 1})) << c.Zoom;
    view.ScrollTo(99, 99);
    EXPECT_EQ(view.CellAt(c.FullCols * width - 1, c.FullRows * height - 1), (CellPos{29, 19}))
        << c.Zoom;
    EXPECT_EQ(view.CellAt(c.FullCols * width, 0), std::nullopt) << c.Zoom;
    // The halves of a cell, as half-block painting takes them.
    EXPECT_FALSE(view.InLowerHalf(height + height / 2 - 1)) << c.Zoom;
    EXPECT_TRUE(view.InLowerHalf(height + height / 2)) << c.Zoom;
    EXPECT_TRUE(view.InLowerHalf(2 * height - 1)) << c.Zoom;
    EXPECT_FALSE(view.InLowerHalf(-height)) << c.Zoom;
    EXPECT_TRUE(view.ShowFully({0, 0}));
    EXPECT_FALSE(view.ShowFully({c.FullCols - 1, c.FullRows - 1})) << c.Zoom;
    EXPECT_TRUE(view.ShowFully({c.FullCols, c.FullRows})) << c.Zoom;
  }
}

// Zooming in and out keeps the cell under the middle of the view there, unless the grid's edge
// stops the view; the zoom stays within its range.
TEST(CellViewportTest, ZoomKeepsTheMiddleCell) {
  CellViewport view = SmallView();
  const int middle_x = view.ViewportWidth() / 2;
  const int middle_y = view.ViewportHeight() / 2;
  view.ScrollTo(10, 5);
  const auto middle = view.CellAt(middle_x, middle_y);
  ASSERT_EQ(middle, (CellPos{15, 8}));
  for (const int zoom : {2, 3, 4, 3, 1, 4, 1}) {
    view.SetZoom(zoom);
    EXPECT_EQ(view.CellAt(middle_x, middle_y), middle) << zoom;
  }
  EXPECT_EQ(view.LeftCol(), 10);
  EXPECT_EQ(view.TopRow(), 5);

  EXPECT_FALSE(view.SetZoom(0));
  EXPECT_EQ(view.Zoom(), MinZoom);
  EXPECT_TRUE(view.SetZoom(9));
  EXPECT_EQ(view.Zoom(), MaxZoom);

  // Zoomed in at the bottom-right corner, zooming out cannot keep the middle: the view stops at
  // the grid's last column and row shown whole.
  view.ScrollTo(99, 99);
  view.SetZoom(1);
  EXPECT_EQ(view.LeftCol(), 20);
  EXPECT_EQ(view.TopRow(), 14);
}

// A view made larger, as a window that grows makes its canvas, shows more cells at every zoom;
// one scrolled to the grid's far corner moves back so as to show the last column and row at its
// edges, and a view larger than the grid shows all of it from the first cell.
TEST(CellViewportTest, AGrowingViewShowsMoreCellsAndKeepsToTheGrid) {
  for (int zoom = MinZoom; zoom <= MaxZoom; ++zoom) {
    CellViewport view = SmallView();
    view.SetZoom(zoom);
    view.ScrollTo(99, 99);
    const int width = CellWidth * zoom;
    const int height = CellHeight * zoom;
    view.SetViewportSize(14 * width + 1, 9 * height + 1);
    EXPECT_EQ(view.FullyVisibleCols(), 14) << zoom;
    EXPECT_EQ(view.FullyVisibleRows(), 9) << zoom;
    EXPECT_EQ(view.LeftCol(), 30 - 14) << zoom;
    EXPECT_EQ(view.TopRow(), 20 - 9) << zoom;
    EXPECT_EQ(view.CellAt(14 * width - 1, 9 * height - 1), (CellPos{29, 19})) << zoom;
    EXPECT_EQ(view.CellAt(0, 0), (CellPos{16, 11})) << zoom;

    view.SetViewportSize(40 * width, 25 * height);
    EXPECT_EQ(view.LeftCol(), 0) << zoom;
    EXPECT_EQ(view.TopRow(), 0) << zoom;
    EXPECT_EQ(view.MaxLeftCol(), 0) << zoom;
    EXPECT_EQ(view.VisibleCols(), 30) << zoom;
    EXPECT_EQ(view.VisibleRows(), 20) << zoom;
    EXPECT_EQ(view.CellAt(30 * width, 0), std::nullopt) << zoom;  // beside the grid

    // Back to the small size the view stays at the first cell.
    view.SetViewportSize(10 * CellWidth + 3, 6 * CellHeight + 5);
    EXPECT_EQ(view.LeftCol(), 0) << zoom;
    EXPECT_EQ(view.FullyVisibleCols(), std::max(1, 10 / zoom)) << zoom;
  }
}

TEST(GridNavigationTest, KeysFollowTheGridsTable) {
  struct Case {
    const char* Name;
    CellPos From;
    Key Pressed;
    ShiftState Shift;
    GridMove Expected;
  };
  // In the table, Expected holds the cell, then the view's left column and top row. A step is
  // taken first and pulled into the grid afterwards: Left from column 31 gives 30 and then 29, not
  // 28. A page is one less than what is shown whole, so Page Down moves by 6 - 1 = 5 rows and
  // Ctrl+Right by 10 - 1 = 9 columns.
  const ShiftState ctrl{.Ctrl = true};
  const Case cases[] = {
      {"Right", {3, 3}, Key::Right, {}, {{4, 3}, 0, 0}},
      {"Left at the edge stays", {0, 3}, Key::Left, {}, {{0, 3}, 0, 0}},
      {"Left from outside comes back", {31, 3}, Key::Left, {}, {{29, 3}, 0, 0}},
      {"Down from below comes back", {3, 40}, Key::Down, {}, {{3, 19}, 0, 0}},
      {"End", {3, 3}, Key::End, {}, {{29, 3}, 0, 0}},
      {"Ctrl+End", {3, 3}, Key::End, ctrl, {{29, 19}, 0, 0}},
      {"Ctrl+Home", {12, 9}, Key::Home, ctrl, {{0, 0}, 0, 0}},
      {"Page Down: a page is the rows shown whole less one",
       {3, 3},
       Key::PageDown,
       {},
       {{3, 8}, 0, 5}},
      {"Ctrl+Page Down: the last row shown whole", {3, 1}, Key::PageDown, ctrl, {{3, 5}, 0, 0}},
      {"Ctrl+Right: a page of columns, view and cell", {3, 3}, Key::Right, ctrl, {{12, 3}, 9, 0}},
      {"Ctrl+Down moves only the view", {3, 3}, Key::Down, ctrl, {{3, 3}, 0, 1}},
      {"Other keys pull the cell in", {-2, 50}, Key::Other, {}, {{0, 19}, 0, 0}},
  };
  const CellViewport view = SmallView();
  for (const Case& c : cases) {
    // The move is only returned and the view is const, so each case starts from a view at 0, 0.
    const GridMove move = NavigationMove(c.Pressed, c.Shift, c.From, view);
    EXPECT_EQ(move.Cell, c.Expected.Cell) << c.Name;
    EXPECT_EQ(move.LeftCol, c.Expected.LeftCol) << c.Name;
    EXPECT_EQ(move.TopRow, c.Expected.TopRow) << c.Name;
  }
}

}  // namespace
}  // namespace vantile
