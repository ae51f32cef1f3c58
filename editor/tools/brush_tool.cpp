// SPDX-License-Identifier: GPL-3.0-or-later
// The brush's lines between pointer positions.
#include "editor/tools/brush_tool.h"

#include "editor/tools/ink.h"

namespace vantile {

void BrushTool::Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
                        ShiftState) {
  button_ = button;
  // Forgets the previous stroke, so that after a press off the picture Moved starts with a line
  // from its point to itself, not from the old stroke's end.
  last_.reset();
  if (pointer) last_ = PointOf(*pointer, DrawingGrid(host.Options()));
}

void BrushTool::Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState) {
  // last_ stays, so a pointer that comes back is joined to where it left.
  if (!pointer) return;
  const PointGrid grid = DrawingGrid(host.Options());
  const CellPos point = PointOf(*pointer, grid);
  PictureTarget picture(host);
  PaintPoints(host, picture, grid, CellLine(last_.value_or(point), point), BrushInk(host, button_));
  last_ = point;
}

}  // namespace vantile
