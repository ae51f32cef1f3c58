// SPDX-License-Identifier: GPL-3.0-or-later
// A cell of a grid of character cells, by column and row, the clamp that keeps one inside, and
// the cells of a straight line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vantile {

struct CellPos {
  int Col = 0;
  int Row = 0;

  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// One number for each cell, for sets and maps of cells.
constexpr uint64_t CellKey(CellPos cell) {
  return uint64_t{static_cast<uint32_t>(cell.Col)} << 32 | static_cast<uint32_t>(cell.Row);
}

constexpr bool InsideGrid(CellPos cell, int columns, int rows) {
  return cell.Col >= 0 && cell.Col < columns && cell.Row >= 0 && cell.Row < rows;
}

// The nearest cell of a grid of columns x rows.
constexpr CellPos ClampToGrid(CellPos cell, int columns, int rows) {
  return {std::clamp(cell.Col, 0, columns - 1), std::clamp(cell.Row, 0, rows - 1)};
}

// The cells of the straight line from one cell to another, both included (Bresenham): one cell
// for each step along the longer axis, and none beside the line.
inline std::vector<CellPos> CellLine(CellPos from, CellPos to) {
  const int dx = std::abs(to.Col - from.Col);
  const int dy = -std::abs(to.Row - from.Row);
  const int step_col = from.Col < to.Col ? 1 : -1;
  const int step_row = from.Row < to.Row ? 1 : -1;
  std::vector<CellPos> cells;
  cells.reserve(static_cast<size_t>(std::max(dx, -dy)) + 1);
  int error = dx + dy;
  for (CellPos at = from;;) {
    cells.push_back(at);
    if (at == to) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      at.Col += step_col;
    }
    if (twice <= dx) {
      error += dx;
      at.Row += step_row;
    }
  }
  return cells;
}

}  // namespace vantile
