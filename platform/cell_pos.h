// A cell of a grid of character cells, by column and row, and the clamp that keeps one inside.
#pragma once

#include <algorithm>

namespace vantile {

struct CellPos {
  int Col = 0;
  int Row = 0;

  friend bool operator==(const CellPos&, const CellPos&) = default;
};

constexpr bool InsideGrid(CellPos cell, int columns, int rows) {
  return cell.Col >= 0 && cell.Col < columns && cell.Row >= 0 && cell.Row < rows;
}

// The nearest cell of a grid of columns x rows.
constexpr CellPos ClampToGrid(CellPos cell, int columns, int rows) {
  return {std::clamp(cell.Col, 0, columns - 1), std::clamp(cell.Row, 0, rows - 1)};
}

}  // namespace vantile
