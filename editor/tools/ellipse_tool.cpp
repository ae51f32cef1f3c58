// SPDX-License-Identifier: GPL-3.0-or-later
// The ellipse's outline by the midpoint method over a rectangle, and its filled area.
#include "editor/tools/ellipse_tool.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace vantile {

// Walks the four quadrants at once from the left and right edges' middle towards the top and
// bottom edges' middle, so that the outline is symmetric by construction. The error terms are
// those of the ellipse through the rectangle's edges, kept in whole numbers (eight times the
// squared diameters), which lets even widths and heights have a centre between two points.
std::vector<CellPos> EllipsePoints(CellPos from, CellPos to) {
  int left = std::min(from.Col, to.Col);
  int right = std::max(from.Col, to.Col);
  const int top = std::min(from.Row, to.Row);
  const int64_t width = right - left;  // the diameters, less one
  const int64_t height = std::max(from.Row, to.Row) - top;
  const int64_t odd = height & 1;
  int64_t step_col = 4 * (1 - width) * height * height;
  int64_t step_row = 4 * (odd + 1) * width * width;
  int64_t error = step_col + step_row + odd * width * width;
  const int64_t col_growth = 8 * height * height;
  const int64_t row_growth = 8 * width * width;
  int lower = top + static_cast<int>((height + 1) / 2);
  int upper = lower - static_cast<int>(odd);

  std::vector<CellPos> points;
  points.reserve(static_cast<size_t>(4 * (width + height) + 8));
  const auto four = [&](int col_left, int col_right) {
    points.insert(points.end(),
                  {{col_right, lower}, {col_left, lower}, {col_left, upper}, {col_right, upper}});
  };
  do {
    four(left, right);
    const int64_t twice = 2 * error;
    if (twice <= step_row) {
      ++lower;
      --upper;
      step_row += row_growth;
      error += step_row;
    }
    if (twice >= step_col || 2 * error > step_row) {
      ++left;
      --right;
      step_col += col_growth;
      error += step_col;
    }
  } while (left <= right);
  // A very flat ellipse stops before it reaches the top and bottom rows: its tips finish the
  // columns at the middle.
  while (lower - upper <= height) {
    four(left - 1, right + 1);
    ++lower;
    --upper;
  }
  return points;
}

std::vector<CellPos> EllipseTool::ShapePoints(CellPos from, CellPos to) const {
  std::vector<CellPos> outline = EllipsePoints(from, to);
  if (fill_ == ShapeFill::Outline) return outline;
  std::map<int, std::pair<int, int>> spans;  // row: leftmost and rightmost column
  for (const CellPos point : outline) {
    const auto [at, added] = spans.try_emplace(point.Row, point.Col, point.Col);
    if (added) continue;
    at->second.first = std::min(at->second.first, point.Col);
    at->second.second = std::max(at->second.second, point.Col);
  }
  std::vector<CellPos> area;
  for (const auto& [row, span] : spans) {
    for (int col = span.first; col <= span.second; ++col) area.push_back({col, row});
  }
  return area;
}

}  // namespace vantile
