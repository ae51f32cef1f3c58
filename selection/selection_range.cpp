// SPDX-License-Identifier: GPL-3.0-or-later
// Range selection over the picture's cells.
#include "selection/selection_range.h"

#include <algorithm>

#include "platform/grid_navigation.h"

namespace vantile {

// Holds the picked range as an anchor and a current cell in either order, and Selected sorts them
// on demand. PointerPressed opens a drag, PointerMoved and AutoScrollTick pull the anchor along,
// and PointerReleased closes it. Keys get their target from NavigationMove and then follow the
// same rule as the pointer: with Shift, the current cell stays.
void SelectionRange::SetSelection(CellPos anchor, CellPos current) {
  anchor_ = anchor;
  current_ = current;
}

TGridRect SelectionRange::Selected() const {
  // Anchor (7, 2) and current (3, 9) give columns 3 to 7 and rows 2 to 9.
  return {std::min(anchor_.Col, current_.Col), std::min(anchor_.Row, current_.Row),
          std::max(anchor_.Col, current_.Col), std::max(anchor_.Row, current_.Row)};
}

bool SelectionRange::IsSelected(CellPos cell) const {
  const TGridRect r = Selected();
  return cell.Col >= r.Left && cell.Col <= r.Right && cell.Row >= r.Top && cell.Row <= r.Bottom;
}

void SelectionRange::PointerPressed(ShiftState shift, int x, int y) {
  const auto cell = view_.CellAt(x, y);
  if (!cell) return;
  anchor_ = *cell;
  if (!shift.Shift) current_ = *cell;
  dragging_ = true;
  pointer_x_ = x;
  pointer_y_ = y;
}

void SelectionRange::PointerMoved(int x, int y) {
  if (!dragging_) return;
  pointer_x_ = x;
  pointer_y_ = y;
  MoveAnchorTo(x, y);
}

void SelectionRange::PointerReleased() { dragging_ = false; }

bool SelectionRange::AutoScrolling() const {
  return dragging_ && (view_.BeyondX(pointer_x_) != 0 || view_.BeyondY(pointer_y_) != 0);
}

void SelectionRange::AutoScrollTick() {
  if (!AutoScrolling()) return;
  // The view scrolls first, so the stored pointer position then maps to a newly revealed cell.
  view_.ScrollTo(view_.LeftCol() + view_.BeyondX(pointer_x_),
                 view_.TopRow() + view_.BeyondY(pointer_y_));
  MoveAnchorTo(pointer_x_, pointer_y_);
}

// The anchor goes to the cell under the pointer, or to the nearest cell of the view when the
// pointer is outside it.
void SelectionRange::MoveAnchorTo(int x, int y) {
  const int last_x = view_.FullyVisibleCols() * CellWidth - 1;
  const int last_y = view_.FullyVisibleRows() * CellHeight - 1;
  const int inside_x = view_.BeyondX(x) == 0 ? x : std::clamp(x, 0, last_x);
  const int inside_y = view_.BeyondY(y) == 0 ? y : std::clamp(y, 0, last_y);
  if (const auto cell = view_.CellAt(inside_x, inside_y)) anchor_ = *cell;
}

void SelectionRange::KeyPressed(Key key, ShiftState shift) {
  if (!IsNavigationKey(key)) return;
  // The step starts from the corner that will move: the anchor with Shift, otherwise the current
  // cell.
  const GridMove move = NavigationMove(key, shift, shift.Shift ? anchor_ : current_, view_);
  view_.ScrollTo(move.LeftCol, move.TopRow);
  anchor_ = move.Cell;
  if (!shift.Shift) current_ = move.Cell;
  view_.ShowFully(move.Cell);
}

}  // namespace vantile
