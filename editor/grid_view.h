// Which part of the 80 x 50 cells a scrolling grid shows, and which cell lies under a pointer.
#pragma once

#include <optional>

#include "editor/redraw_list.h"

namespace vantile {

inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 16;

class GridView {
 public:
  // Size of the cell area in pixels of 8 x 16 cells.
  void SetViewportSize(int width, int height);
  int ViewportWidth() const { return viewport_width_; }
  int ViewportHeight() const { return viewport_height_; }

  int LeftCol() const { return left_col_; }
  int TopRow() const { return top_row_; }
  // Columns and rows shown whole (at least 1), and those shown at all, as far as the picture goes.
  int FullyVisibleCols() const;
  int FullyVisibleRows() const;
  int VisibleCols() const;
  int VisibleRows() const;
  int MaxLeftCol() const;
  int MaxTopRow() const;

  // Moves the view, never beyond the picture; true when it moved.
  bool ScrollTo(int left_col, int top_row);
  // Scrolls as little as needed for the cell to be shown whole; true when it moved.
  bool ShowFully(CellPos cell);

  // The cell under a pointer position measured from the cell area's top-left corner. Positions
  // beyond the view reach the cells there, as long as they are inside the picture.
  std::optional<CellPos> CellAt(int x, int y) const;
  // Whether a pointer position lies beyond an edge of the cell area, and which way (-1, 0, 1).
  int BeyondX(int x) const { return x < 0 ? -1 : (x >= viewport_width_ ? 1 : 0); }
  int BeyondY(int y) const { return y < 0 ? -1 : (y >= viewport_height_ ? 1 : 0); }

 private:
  int viewport_width_ = ArtCols * CellWidth;
  int viewport_height_ = ArtRows * CellHeight;
  int left_col_ = 0;
  int top_row_ = 0;
};

}  // namespace vantile
