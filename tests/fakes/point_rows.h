// SPDX-License-Identifier: GPL-3.0-or-later
// Points of a grid as rows of text, for the tools' tests: a table of drags reads as the shapes
// they give.
#pragma once

#include <string>
#include <vector>

#include "platform/cell_pos.h"

namespace vantile {

// '#' where a point is, '.' elsewhere; points outside the grid are left out.
inline std::vector<std::string> RowsOf(const std::vector<CellPos>& points, int cols, int rows) {
  std::vector<std::string> text(static_cast<size_t>(rows),
                                std::string(static_cast<size_t>(cols), '.'));
  for (const CellPos point : points) {
    if (InsideGrid(point, cols, rows)) text[point.Row][point.Col] = '#';
  }
  return text;
}

}  // namespace vantile
