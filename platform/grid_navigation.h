// SPDX-License-Identifier: GPL-3.0-or-later
// The navigation keys of a cell grid: where a key takes the current cell, and the view with it.
#pragma once

#include "platform/cell_pos.h"
#include "platform/cell_viewport.h"
#include "platform/grid_input.h"

namespace vantile {

struct GridMove {
  CellPos Cell;     // the new current cell, always inside the grid
  int LeftCol = 0;  // where the view is asked to go first; it never scrolls beyond the grid
  int TopRow = 0;
};

// Arrows move one cell (Ctrl+Left and Ctrl+Right a page of columns, view and cell together;
// Ctrl+Up and Ctrl+Down only the view a row), Home and End to the ends of the row (Ctrl: the
// grid's corners), Page Up and Page Down a page of rows with the view (Ctrl: the first or last row
// shown whole). A page is what the view shows whole less one, at least 1. The move starts where
// the cell lies, also outside the grid, and the result is clamped to the grid: any key pulls a
// cell from outside back in. Keys that do not navigate leave the cell where it is, clamped.
GridMove NavigationMove(Key key, ShiftState shift, CellPos from, const CellViewport& view);

}  // namespace vantile
