// SPDX-License-Identifier: GPL-3.0-or-later
// The line: a straight line from the pressed point to the released one.
#pragma once

#include "editor/tools/shape_tool.h"

namespace vantile {

// The points of the brush's line rule (CellLine); Shift makes the line horizontal, vertical or
// diagonal, whichever of the three lies nearest to the pointer's direction.
class LineTool : public ShapeTool {
 public:
  std::vector<CellPos> ShapePoints(CellPos from, CellPos to) const override;
  CellPos Constrained(CellPos from, CellPos to) const override;
};

}  // namespace vantile
