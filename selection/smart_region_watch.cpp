// SPDX-License-Identifier: GPL-3.0-or-later
// The smart region, followed cell by cell.
#include "selection/smart_region_watch.h"

#include <algorithm>

#include "selection/smart_region.h"

namespace vantile {

// Keeps the box around the non-blank cells of ArtBuffer current between calls, to spare full
// scans. Listener calls widen the box or note which of its edges lost a cell, and Region then
// checks the noted edges and scans the picture again if one has gone blank. While stale_ is set,
// as it is at the start, single changes are ignored because the next scan covers them.
SmartRegionWatch::SmartRegionWatch() { AddArtListener(*this); }

SmartRegionWatch::~SmartRegionWatch() { RemoveArtListener(*this); }

void SmartRegionWatch::CellChanged(CellPos cell) {
  if (stale_) return;
  const int cols = ArtBuffer.Cols();
  const int rows = ArtBuffer.Rows();
  if (cell.Col == cols - 1 && cell.Row == rows - 1) {
    stale_ = true;
    return;
  }
  const bool empty = region_.Left > region_.Right || region_.Top > region_.Bottom;
  if (!IsBlankRect(ArtBuffer, {cell.Col, cell.Row, cell.Col, cell.Row})) {
    if (empty) {
      region_ = {cell.Col, cell.Row, cell.Col, cell.Row};
    } else {
      region_ = {std::min(region_.Left, cell.Col), std::min(region_.Top, cell.Row),
                 std::max(region_.Right, cell.Col), std::max(region_.Bottom, cell.Row)};
    }
    return;
  }
  if (empty) return;
  // Blanking a cell inside the box cannot shrink it. With columns 2 to 9, only a cell in column 2
  // or 9 sets left_ or right_.
  left_ = left_ || cell.Col == region_.Left;
  right_ = right_ || cell.Col == region_.Right;
  top_ = top_ || cell.Row == region_.Top;
  bottom_ = bottom_ || cell.Row == region_.Bottom;
}

bool SmartRegionWatch::EdgesHoldArt() const {
  const TGridRect& r = region_;
  // An edge that is not flagged skips its look at the cells.
  return !(left_ && IsBlankRect(ArtBuffer, {r.Left, r.Top, r.Left, r.Bottom})) &&
         !(right_ && IsBlankRect(ArtBuffer, {r.Right, r.Top, r.Right, r.Bottom})) &&
         !(top_ && IsBlankRect(ArtBuffer, {r.Left, r.Top, r.Right, r.Top})) &&
         !(bottom_ && IsBlankRect(ArtBuffer, {r.Left, r.Bottom, r.Right, r.Bottom}));
}

const TGridRect& SmartRegionWatch::Region() {
  if (stale_ || !EdgesHoldArt()) region_ = SmartRegion(ArtBuffer);
  stale_ = false;
  left_ = top_ = right_ = bottom_ = false;
  return region_;
}

}  // namespace vantile
