// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangle and the filled rectangle between the pressed and the released corner.
#pragma once

#include "editor/tools/shape_tool.h"

namespace vantile {

// The outline is the rectangle's four edges; filled, every point inside them too. Shift makes it a
// square.
class RectangleTool : public ShapeTool {
 public:
  explicit RectangleTool(ShapeFill fill) : fill_(fill) {}
  std::vector<CellPos> ShapePoints(CellPos from, CellPos to) const override;
  CellPos Constrained(CellPos from, CellPos to) const override { return SquareCorner(from, to); }

 private:
  ShapeFill fill_;
};

}  // namespace vantile
