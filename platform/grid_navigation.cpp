// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's key table.
#include "platform/grid_navigation.h"

#include <algorithm>

namespace vantile {

// The switch works on unbounded numbers and leaves the clamping to the end, so no case has to look
// at the edges itself.
GridMove NavigationMove(Key key, ShiftState shift, CellPos from, const CellViewport& view) {
  CellPos next = from;
  int left = view.LeftCol();
  int top = view.TopRow();
  const int last_col = view.Columns() - 1;
  const int last_row = view.Rows() - 1;
  // One column less than is shown whole keeps a column of the old page in sight: 80 whole columns
  // give steps of 79. The minimum of 1 keeps the key working in a view one cell wide.
  const int page_cols = std::max(1, view.FullyVisibleCols() - 1);
  const int page_rows = std::max(1, view.FullyVisibleRows() - 1);
  switch (key) {
    case Key::Left:
      if (shift.Ctrl) {
        next.Col -= page_cols;
        left -= page_cols;
      } else {
        next.Col -= 1;
      }
      break;
    case Key::Right:
      if (shift.Ctrl) {
        next.Col += page_cols;
        left += page_cols;
      } else {
        next.Col += 1;
      }
      break;
    case Key::Up:
      if (shift.Ctrl)
        top -= 1;
      else
        next.Row -= 1;
      break;
    case Key::Down:
      if (shift.Ctrl)
        top += 1;
      else
        next.Row += 1;
      break;
    case Key::Home:
      next = shift.Ctrl ? CellPos{0, 0} : CellPos{0, next.Row};
      break;
    case Key::End:
      next = shift.Ctrl ? CellPos{last_col, last_row} : CellPos{last_col, next.Row};
      break;
    case Key::PageUp:
      if (shift.Ctrl) {
        next.Row = view.TopRow();
      } else {
        next.Row -= page_rows;
        top -= page_rows;
      }
      break;
    case Key::PageDown:
      if (shift.Ctrl) {
        // With top row 5 and 25 whole rows this is row 29. In a grid with fewer rows the clamp
        // below brings it back.
        next.Row = view.TopRow() + view.FullyVisibleRows() - 1;
      } else {
        next.Row += page_rows;
        top += page_rows;
      }
      break;
    case Key::Tab:
    case Key::Backspace:
    case Key::Insert:
    case Key::Delete:
    case Key::Other:
      break;
  }
  // Only the cell is clamped. The view position may lie outside the grid, as -76 does after
  // Ctrl+Left from column 3 with a page of 79, so the caller must pass it through something that
  // limits it, such as CellViewport::ScrollTo.
  return {view.Clamp(next), left, top};
}

}  // namespace vantile
