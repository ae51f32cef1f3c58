// SPDX-License-Identifier: GPL-3.0-or-later
// The ellipse and the filled ellipse inscribed in the rectangle between the pressed and the
// released corner.
#pragma once

#include "editor/tools/shape_tool.h"

namespace vantile {

// The points of the midpoint ellipse inscribed in the rectangle with corners from and to, of any
// width and height: symmetric about the rectangle's middle column and middle row, touching each
// edge at its middle point (its two middle points where the edge has an even length), without
// gaps.
std::vector<CellPos> EllipsePoints(CellPos from, CellPos to);

// Filled, every point between the outline's leftmost and rightmost point of each row too. Shift
// makes it a circle.
class EllipseTool : public ShapeTool {
 public:
  explicit EllipseTool(ShapeFill fill) : fill_(fill) {}
  std::vector<CellPos> ShapePoints(CellPos from, CellPos to) const override;
  CellPos Constrained(CellPos from, CellPos to) const override { return SquareCorner(from, to); }

 private:
  ShapeFill fill_;
};

}  // namespace vantile
