// SPDX-License-Identifier: GPL-3.0-or-later
// The view of a scrolling cell grid.
#include "platform/cell_viewport.h"

#include <algorithm>

namespace vantile {

// Keeps a view's scroll position inside its grid while the grid, the view's size and the zoom
// change. Each change stores its new value first and then calls ScrollTo, which clamps against the
// limits those values give. The grid needs at least one column and one row, since std::clamp
// requires a high bound no lower than its low one.
void CellViewport::SetGridSize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  ScrollTo(left_col_, top_row_);
}

void CellViewport::SetViewportSize(int width, int height) {
  viewport_width_ = std::max(0, width);
  viewport_height_ = std::max(0, height);
  ScrollTo(left_col_, top_row_);
}

bool CellViewport::SetZoom(int zoom) {
  zoom = std::clamp(zoom, MinZoom, MaxZoom);
  if (zoom == zoom_) return false;
  const int middle_x = viewport_width_ / 2;
  const int middle_y = viewport_height_ / 2;
  // The middle cell must be taken at the old zoom. With 80 columns and a width of 640 at zoom 1
  // from column 0, it is column 40; at zoom 2 the left column becomes 40 - 320 / 16 = 20.
  const int middle_col = left_col_ + middle_x / CellPixelWidth();
  const int middle_row = top_row_ + middle_y / CellPixelHeight();
  zoom_ = zoom;
  ScrollTo(middle_col - middle_x / CellPixelWidth(), middle_row - middle_y / CellPixelHeight());
  return true;
}

int CellViewport::FullyVisibleCols() const {
  return std::clamp(viewport_width_ / CellPixelWidth(), 1, columns_ - left_col_);
}

int CellViewport::FullyVisibleRows() const {
  return std::clamp(viewport_height_ / CellPixelHeight(), 1, rows_ - top_row_);
}

int CellViewport::VisibleCols() const {
  // Rounds up to count a partly shown column: 100 pixels at zoom 1 give 13 here, but 12 in
  // FullyVisibleCols.
  return std::clamp((viewport_width_ + CellPixelWidth() - 1) / CellPixelWidth(), 1,
                    columns_ - left_col_);
}

int CellViewport::VisibleRows() const {
  return std::clamp((viewport_height_ + CellPixelHeight() - 1) / CellPixelHeight(), 1,
                    rows_ - top_row_);
}

int CellViewport::MaxLeftCol() const {
  return columns_ - std::clamp(viewport_width_ / CellPixelWidth(), 1, columns_);
}

int CellViewport::MaxTopRow() const {
  return rows_ - std::clamp(viewport_height_ / CellPixelHeight(), 1, rows_);
}

bool CellViewport::ScrollTo(int left_col, int top_row) {
  left_col = std::clamp(left_col, 0, MaxLeftCol());
  top_row = std::clamp(top_row, 0, MaxTopRow());
  if (left_col == left_col_ && top_row == top_row_) return false;
  left_col_ = left_col;
  top_row_ = top_row;
  return true;
}

bool CellViewport::ShowFully(CellPos cell) {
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

std::optional<CellPos> CellViewport::CellAt(int x, int y) const {
  // Must come before the division, which truncates towards zero: x = -3 would otherwise hit the
  // leftmost visible column.
  if (x < 0 || y < 0) return std::nullopt;
  const CellPos cell{left_col_ + x / CellPixelWidth(), top_row_ + y / CellPixelHeight()};
  if (cell.Col >= columns_ || cell.Row >= rows_) return std::nullopt;
  return cell;
}

}  // namespace vantile
