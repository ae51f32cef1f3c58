// SPDX-License-Identifier: GPL-3.0-or-later
// The line's points and its three directions under Shift.
#include "editor/tools/line_tool.h"

#include <cstdint>
#include <cstdlib>

namespace vantile {

std::vector<CellPos> LineTool::ShapePoints(CellPos from, CellPos to) const {
  return CellLine(from, to);
}

CellPos LineTool::Constrained(CellPos from, CellPos to) const {
  const int64_t across = std::abs(to.Col - from.Col);
  const int64_t down = std::abs(to.Row - from.Row);
  // Within 22.5 degrees of an axis, that axis: tan 22.5 = sqrt 2 - 1, so the test is
  // (across + down)^2 < 2 * axis^2, in whole numbers.
  const int64_t sum_squared = (across + down) * (across + down);
  if (sum_squared < 2 * across * across) return {to.Col, from.Row};
  if (sum_squared < 2 * down * down) return {from.Col, to.Row};
  return SquareCorner(from, to);
}

}  // namespace vantile
