// SPDX-License-Identifier: GPL-3.0-or-later
// The selection dialog's grid without a window: its view and the range of cells the user picks,
// from an anchor to a current cell.
#pragma once

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/cell_viewport.h"
#include "platform/grid_input.h"

namespace vantile {

class SelectionRange {
 public:
  CellViewport& View() { return view_; }
  const CellViewport& View() const { return view_; }

  // The range as it comes, corners unclamped: after a load it may lie below the picture.
  void SetSelection(CellPos anchor, CellPos current);
  CellPos Anchor() const { return anchor_; }
  CellPos Current() const { return current_; }
  // The range with the smaller column in Left and the smaller row in Top.
  TGridRect Selected() const;
  bool IsSelected(CellPos cell) const;

  // A left press on a cell starts a range there; with Shift it moves only the anchor. Dragging
  // moves the anchor to the cell under the pointer.
  void PointerPressed(ShiftState shift, int x, int y);
  void PointerMoved(int x, int y);
  void PointerReleased();
  // While a drag runs past an edge, each tick scrolls one cell that way and takes the anchor along.
  bool AutoScrolling() const;
  void AutoScrollTick();

  // The grid's navigation keys move the range's current cell and anchor together; with Shift
  // only the anchor, which widens the range.
  void KeyPressed(Key key, ShiftState shift);

 private:
  void MoveAnchorTo(int x, int y);

  CellViewport view_{ArtCols, ArtRows};  // sized to the picture when the dialog shows
  CellPos anchor_{0, 0};
  CellPos current_{0, 0};
  bool dragging_ = false;
  int pointer_x_ = 0;
  int pointer_y_ = 0;
};

}  // namespace vantile
