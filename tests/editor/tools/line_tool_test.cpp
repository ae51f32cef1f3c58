// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/line_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fakes/point_rows.h"

namespace vantile {
namespace {

TEST(LineToolTest, LinesAsTheyAreDrawn) {
  const LineTool line;
  const struct {
    CellPos From, To;
    std::vector<std::string> Rows;
  } cases[] = {
      {{0, 0}, {6, 2}, {"##.....", "..###..", ".....##"}},
      {{6, 2}, {0, 0}, {"##.....", "..###..", ".....##"}},
      {{1, 0}, {2, 4}, {".#.....", ".#.....", "..#....", "..#....", "..#...."}},
      {{3, 3}, {3, 3}, {".......", ".......", ".......", "...#..."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RowsOf(line.ShapePoints(c.From, c.To), 7, static_cast<int>(c.Rows.size())), c.Rows);
  }
}

// In every octant the line runs from end to end with one point for each step along its longer
// axis, never more than half a point off the straight line between the two ends.
TEST(LineToolTest, LinesInEveryOctantKeepToTheStraightLine) {
  const LineTool line;
  const CellPos from{20, 20};
  const CellPos ends[] = {{31, 24}, {24, 31}, {16, 33}, {7, 23},  {9, 14},
                          {17, 6},  {25, 8},  {33, 15}, {20, 20}, {20, 5}};
  for (const CellPos to : ends) {
    SCOPED_TRACE(std::to_string(to.Col) + "," + std::to_string(to.Row));
    const std::vector<CellPos> points = line.ShapePoints(from, to);
    const int across = to.Col - from.Col;
    const int down = to.Row - from.Row;
    const int steps = std::max(std::abs(across), std::abs(down));
    ASSERT_EQ(points.size(), static_cast<size_t>(steps + 1));
    EXPECT_EQ(points.front(), from);
    EXPECT_EQ(points.back(), to);
    for (int i = 0; i < steps; ++i) {
      EXPECT_LE(std::abs(points[i + 1].Col - points[i].Col), 1);
      EXPECT_LE(std::abs(points[i + 1].Row - points[i].Row), 1);
    }
    for (const CellPos point : points) {
      // Twice the distance from the line, measured along the shorter axis, times the steps.
      const long off =
          std::abs(long{point.Col - from.Col} * down - long{point.Row - from.Row} * across);
      EXPECT_LE(2 * off, long{steps}) << point.Col << "," << point.Row;
    }
  }
}

// Shift: the nearest of horizontal, vertical and the two diagonals, the change of direction lying
// at 22.5 degrees.
TEST(LineToolTest, ShiftKeepsTheLineToTheNearestOfEightDirections) {
  const LineTool line;
  const CellPos from{10, 10};
  const struct {
    CellPos To, Constrained;
  } cases[] = {
      {{20, 12}, {20, 10}}, {{12, 20}, {10, 20}}, {{17, 16}, {17, 17}}, {{3, 4}, {3, 3}},
      {{2, 7}, {2, 10}},    {{0, 6}, {0, 10}},    {{0, 5}, {0, 0}},     {{14, 0}, {10, 0}},
      {{6, 14}, {6, 14}},   {{10, 10}, {10, 10}}, {{30, 22}, {30, 30}}, {{22, 30}, {30, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(line.Constrained(from, c.To), c.Constrained) << c.To.Col << "," << c.To.Row;
  }
}

}  // namespace
}  // namespace vantile
