// SPDX-License-Identifier: GPL-3.0-or-later
// The shape tools' press, preview and release.
#include "editor/tools/shape_tool.h"

#include <cstdlib>
#include <utility>

namespace vantile {

// Runs a shape from press to release. The press fixes the grid, start and button; each move
// updates the far end and rebuilds the whole preview, and the release paints the same points into
// the picture. A set from_ marks a press under way, and the other handlers do nothing without it.
void ShapeTool::Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
                        ShiftState shift) {
  from_.reset();
  if (!pointer) return;
  grid_ = DrawingGrid(host.Options());
  from_ = to_ = PointOf(*pointer, grid_);
  button_ = button;
  constrained_ = shift.Shift;
  Preview(host);
}

void ShapeTool::Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) {
  if (!from_) return;
  Follow(pointer, shift);
  Preview(host);
}

void ShapeTool::Released(ToolHost& host, std::optional<PointerCell> pointer, MouseButton,
                         ShiftState shift) {
  if (!from_) return;
  Follow(pointer, shift);
  // The preview goes first, so that it no longer covers the cells painted next.
  overlay_.Replace(host, {});
  PictureTarget picture(host);
  PaintPoints(host, picture, grid_, Points(), BrushInk(host, button_));
  from_.reset();
}

bool ShapeTool::Cancel(ToolHost& host) {
  if (!from_) return false;
  overlay_.Replace(host, {});
  from_.reset();
  return true;
}

std::optional<ShownCell> ShapeTool::Overlay(const ToolHost&, CellPos cell) const {
  return overlay_.Find(cell);
}

void ShapeTool::Follow(std::optional<PointerCell> pointer, ShiftState shift) {
  if (pointer) to_ = PointOf(*pointer, grid_);
  constrained_ = shift.Shift;
}

// Needs from_ to be set. to_ keeps the unconstrained point, so letting go of Shift brings the free
// shape back.
std::vector<CellPos> ShapeTool::Points() const {
  return ShapePoints(*from_, constrained_ ? Constrained(*from_, to_) : to_);
}

void ShapeTool::Preview(ToolHost& host) {
  OverlayCells next;
  OverlayTarget target(host, next);
  PaintPoints(host, target, grid_, Points(), BrushInk(host, button_));
  overlay_.Replace(host, std::move(next));
}

// From column 10, row 10 towards column 7, row 12 the side is 3, giving column 7, row 13. The
// corner may lie off the picture, where PaintPoints skips points.
CellPos SquareCorner(CellPos from, CellPos to) {
  const int side = std::max(std::abs(to.Col - from.Col), std::abs(to.Row - from.Row));
  return {from.Col + (to.Col < from.Col ? -side : side),
          from.Row + (to.Row < from.Row ? -side : side)};
}

}  // namespace vantile
