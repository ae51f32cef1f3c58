// SPDX-License-Identifier: GPL-3.0-or-later
// Which part of a grid of 8 x 16 pixel cells a scrolling view shows at which zoom, and the cell
// under a pointer.
#pragma once

#include <optional>

#include "platform/cell_pos.h"

namespace vantile {

inline constexpr int CellWidth = 8;
inline constexpr int CellHeight = 16;

// A view draws each cell at a whole multiple of its 8 x 16 pixels, from MinZoom to MaxZoom.
inline constexpr int MinZoom = 1;
inline constexpr int MaxZoom = 4;

class CellViewport {
 public:
  // A view over a grid of columns x rows cells, showing all of it until it is given a size.
  CellViewport(int columns, int rows)
      : columns_(columns),
        rows_(rows),
        viewport_width_(columns * CellWidth),
        viewport_height_(rows * CellHeight) {}

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The grid takes another size; the view stays where it can.
  void SetGridSize(int columns, int rows);

  // Size of the cell area in pixels of 8 x 16 cells, whatever the zoom.
  void SetViewportSize(int width, int height);
  int ViewportWidth() const { return viewport_width_; }
  int ViewportHeight() const { return viewport_height_; }

  // Each cell takes zoom x zoom pixels for each of its own (clamped to MinZoom..MaxZoom). The cell
  // in the middle of the view stays there, as far as the grid allows; true when the zoom changed.
  bool SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  // A cell's size in the viewport's pixels at this zoom.
  int CellPixelWidth() const { return CellWidth * zoom_; }
  int CellPixelHeight() const { return CellHeight * zoom_; }

  int LeftCol() const { return left_col_; }
  int TopRow() const { return top_row_; }
  // Columns and rows shown whole (at least 1), and those shown at all, as far as the grid goes.
  int FullyVisibleCols() const;
  int FullyVisibleRows() const;
  int VisibleCols() const;
  int VisibleRows() const;
  int MaxLeftCol() const;
  int MaxTopRow() const;

  // Moves the view, never beyond the grid; true when it moved.
  bool ScrollTo(int left_col, int top_row);
  // Scrolls as little as needed for the cell to be shown whole; true when it moved.
  bool ShowFully(CellPos cell);

  // The cell under a pointer position measured from the cell area's top-left corner. Positions
  // beyond the view reach the cells there, as long as they are inside the grid.
  std::optional<CellPos> CellAt(int x, int y) const;
  // Whether a pointer position lies in the lower half of the cell under it, at this zoom.
  bool InLowerHalf(int y) const {
    const int height = CellPixelHeight();
    return ((y % height) + height) % height >= height / 2;
  }
  // Whether a pointer position lies beyond an edge of the cell area, and which way (-1, 0, 1).
  int BeyondX(int x) const { return x < 0 ? -1 : (x >= viewport_width_ ? 1 : 0); }
  int BeyondY(int y) const { return y < 0 ? -1 : (y >= viewport_height_ ? 1 : 0); }

  // The nearest cell of the grid.
  CellPos Clamp(CellPos cell) const { return ClampToGrid(cell, columns_, rows_); }

 private:
  int columns_;
  int rows_;
  int viewport_width_;
  int viewport_height_;
  int zoom_ = MinZoom;
  int left_col_ = 0;
  int top_row_ = 0;
};

}  // namespace vantile
