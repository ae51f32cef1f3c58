// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangle's edges, or its whole area.
#include "editor/tools/rectangle_tool.h"

#include <algorithm>

namespace vantile {

// Lists the points row by row, each once, whichever corner was pressed first. An outline's inner
// rows give just their two ends, or one point at width one. Columns 2 to 5 and rows 1 to 3 give 4
// + 2 + 4 = 10 points, or 12 filled.
std::vector<CellPos> RectangleTool::ShapePoints(CellPos from, CellPos to) const {
  const int left = std::min(from.Col, to.Col);
  const int right = std::max(from.Col, to.Col);
  const int top = std::min(from.Row, to.Row);
  const int bottom = std::max(from.Row, to.Row);
  std::vector<CellPos> points;
  for (int row = top; row <= bottom; ++row) {
    const bool edge_row = row == top || row == bottom;
    if (fill_ == ShapeFill::Filled || edge_row) {
      for (int col = left; col <= right; ++col) points.push_back({col, row});
    } else {
      points.push_back({left, row});
      if (right != left) points.push_back({right, row});
    }
  }
  return points;
}

}  // namespace vantile
