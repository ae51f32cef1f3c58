// Range selection over the picture's cells.
#include "selection/selection_grid.h"

#include <algorithm>

namespace vantile {

// Turns pointer and key input into a rectangle spanned by two corners, the anchor and the current
// cell. A plain press or key sets both corners, while dragging and Shift move only the anchor and
// leave the current cell fixed. A drag lasts from a press on a cell to the release, and the last
// pointer position is kept so that timer ticks can go on scrolling while the mouse rests.
void SelectionGrid::SetSelection(CellPos anchor, CellPos current) {
  anchor_ = anchor;
  current_ = current;
}

TGridRect SelectionGrid::Selected() const {
  return {std::min(anchor_.Col, current_.Col), std::min(anchor_.Row, current_.Row),
          std::max(anchor_.Col, current_.Col), std::max(anchor_.Row, current_.Row)};
}

bool SelectionGrid::IsSelected(CellPos cell) const {
  const TGridRect r = Selected();
  return cell.Col >= r.Left && cell.Col <= r.Right && cell.Row >= r.Top && cell.Row <= r.Bottom;
}

void SelectionGrid::PointerPressed(ShiftState shift, int x, int y) {
  const auto cell = view_.CellAt(x, y);
  // A press that hits no cell starts no drag and leaves the range as it was.
  if (!cell) return;
  anchor_ = *cell;
  if (!shift.Shift) current_ = *cell;
  dragging_ = true;
  pointer_x_ = x;
  pointer_y_ = y;
}

void SelectionGrid::PointerMoved(int x, int y) {
  if (!dragging_) return;
  pointer_x_ = x;
  pointer_y_ = y;
  MoveAnchorTo(x, y);
}

void SelectionGrid::PointerReleased() { dragging_ = false; }

bool SelectionGrid::AutoScrolling() const {
  return dragging_ && (view_.BeyondX(pointer_x_) != 0 || view_.BeyondY(pointer_y_) != 0);
}

void SelectionGrid::AutoScrollTick() {
  if (!AutoScrolling()) return;
  // The Beyond values are 0 inside the view, so an axis the pointer has not left stays where it
  // is.
  view_.ScrollTo(view_.LeftCol() + view_.BeyondX(pointer_x_),
                 view_.TopRow() + view_.BeyondY(pointer_y_));
  MoveAnchorTo(pointer_x_, pointer_y_);
}

// The anchor goes to the cell under the pointer, or to the nearest cell of the view when the
// pointer is outside it.
void SelectionGrid::MoveAnchorTo(int x, int y) {
  const int last_x = view_.FullyVisibleCols() * CellWidth - 1;
  const int last_y = view_.FullyVisibleRows() * CellHeight - 1;
  // Each axis is clamped on its own: a pointer beyond the right edge takes the last full column
  // but keeps its row.
  const int inside_x = view_.BeyondX(x) == 0 ? x : std::clamp(x, 0, last_x);
  const int inside_y = view_.BeyondY(y) == 0 ? y : std::clamp(y, 0, last_y);
  if (const auto cell = view_.CellAt(inside_x, inside_y)) anchor_ = *cell;
}

void SelectionGrid::KeyPressed(Key key, ShiftState shift) {
  auto limit = [](CellPos c) {
    return CellPos{std::clamp(c.Col, 0, ArtCols - 1), std::clamp(c.Row, 0, ArtRows - 1)};
  };
  // Clamped before the step too: from row 60 of a 50-row picture, Up starts at row 49 and gives
  // 48.
  CellPos next = limit(shift.Shift ? anchor_ : current_);
  // A page keeps one row in common with the last: 20 full rows move by 19, and a tiny view still
  // moves by 1.
  const int page = std::max(1, view_.FullyVisibleRows() - 1);
  switch (key) {
    case Key::Left:
      next.Col -= 1;
      break;
    case Key::Right:
      next.Col += 1;
      break;
    case Key::Up:
      next.Row -= 1;
      break;
    case Key::Down:
      next.Row += 1;
      break;
    case Key::Home:
      next = shift.Ctrl ? CellPos{0, 0} : CellPos{0, next.Row};
      break;
    case Key::End:
      next = shift.Ctrl ? CellPos{ArtCols - 1, ArtRows - 1} : CellPos{ArtCols - 1, next.Row};
      break;
    case Key::PageUp:
      next.Row -= page;
      break;
    case Key::PageDown:
      next.Row += page;
      break;
    case Key::Tab:
    case Key::Other:
      return;
  }
  next = limit(next);
  anchor_ = next;
  if (!shift.Shift) current_ = next;
  view_.ShowFully(next);
}

}  // namespace vantile
