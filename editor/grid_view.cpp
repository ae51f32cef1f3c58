// The view of a scrolling cell grid.
#include "editor/grid_view.h"

#include <algorithm>

namespace vantile {

// Works out which cells a scrolling grid shows from a viewport size in pixels and a top-left cell.
// SetViewportSize and ShowFully both end in ScrollTo, whose clamp keeps the view inside the
// picture. The visible counts subtract the top-left cell from the picture's size and rely on that
// clamp to leave at least one.
void GridView::SetViewportSize(int width, int height) {
  viewport_width_ = std::max(0, width);
  viewport_height_ = std::max(0, height);
  // A larger viewport lowers the furthest scroll position: at 80 columns, going from 320 to 640
  // pixels takes it from 40 to 0, so the old position is clamped again.
  ScrollTo(left_col_, top_row_);
}

int GridView::FullyVisibleCols() const {
  return std::clamp(viewport_width_ / CellWidth, 1, ArtCols - left_col_);
}

int GridView::FullyVisibleRows() const {
  return std::clamp(viewport_height_ / CellHeight, 1, ArtRows - top_row_);
}

int GridView::VisibleCols() const {
  // Rounds up to count a column cut by the edge: 100 pixels show 13 columns, 12 of them whole.
  return std::clamp((viewport_width_ + CellWidth - 1) / CellWidth, 1, ArtCols - left_col_);
}

int GridView::VisibleRows() const {
  return std::clamp((viewport_height_ + CellHeight - 1) / CellHeight, 1, ArtRows - top_row_);
}

int GridView::MaxLeftCol() const {
  return ArtCols - std::clamp(viewport_width_ / CellWidth, 1, ArtCols);
}

int GridView::MaxTopRow() const {
  return ArtRows - std::clamp(viewport_height_ / CellHeight, 1, ArtRows);
}

bool GridView::ScrollTo(int left_col, int top_row) {
  left_col = std::clamp(left_col, 0, MaxLeftCol());
  top_row = std::clamp(top_row, 0, MaxTopRow());
  if (left_col == left_col_ && top_row == top_row_) return false;
  left_col_ = left_col;
  top_row_ = top_row;
  return true;
}

bool GridView::ShowFully(CellPos cell) {
  int left = left_col_;
  int top = top_row_;
  const int cols = FullyVisibleCols();
  const int rows = FullyVisibleRows();
  if (cell.Col < left)
    left = cell.Col;
  else if (cell.Col >= left + cols)
    left = cell.Col - cols + 1;
  if (cell.Row < top)
    top = cell.Row;
  else if (cell.Row >= top + rows)
    top = cell.Row - rows + 1;
  return ScrollTo(left, top);
}

std::optional<CellPos> GridView::CellAt(int x, int y) const {
  // Must come before the division, which would round -3 / 8 to 0 and hit the first visible column.
  if (x < 0 || y < 0) return std::nullopt;
  const CellPos cell{left_col_ + x / CellWidth, top_row_ + y / CellHeight};
  if (cell.Col >= ArtCols || cell.Row >= ArtRows) return std::nullopt;
  return cell;
}

}  // namespace vantile
