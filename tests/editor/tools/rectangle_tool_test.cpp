// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/rectangle_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/point_rows.h"

namespace vantile {
namespace {

// Checks which cells the rectangle tool yields for two opposite corners, and which corner it picks
// when constrained. Both tests run a table of cases on the tool directly, without a host or
// picture. The first compares the points drawn as text, the second a single cell.
TEST(RectangleToolTest, TheOutlineIsTheFourEdgesAndFilledTheWholeArea) {
  const struct {
    const char* Name;
    ShapeFill Fill;
    CellPos From, To;
    std::vector<std::string> Rows;
  } cases[] = {
      {"outline", ShapeFill::Outline, {1, 0}, {4, 3}, {".####.", ".#..#.", ".#..#.", ".####."}},
      {"from the other corner",
       ShapeFill::Outline,
       {4, 0},
       {1, 3},
       {".####.", ".#..#.", ".#..#.", ".####."}},
      {"filled", ShapeFill::Filled, {1, 3}, {4, 1}, {"......", ".####.", ".####.", ".####."}},
      {"one column", ShapeFill::Outline, {2, 0}, {2, 3}, {"..#...", "..#...", "..#...", "..#..."}},
      {"one row", ShapeFill::Outline, {5, 2}, {0, 2}, {"......", "......", "######", "......"}},
      {"one point", ShapeFill::Filled, {3, 1}, {3, 1}, {"......", "...#..", "......", "......"}},
      {"two columns", ShapeFill::Outline, {0, 0}, {1, 3}, {"##....", "##....", "##....", "##...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const RectangleTool rectangle(c.Fill);
    const std::vector<CellPos> points = rectangle.ShapePoints(c.From, c.To);
    // The drawing is 6 columns by 4 rows, so each case's Rows needs four strings of six
    // characters.
    EXPECT_EQ(RowsOf(points, 6, 4), c.Rows);
    // Each point once: a preview paints no cell twice.
    std::vector<CellPos> sorted = points;
    // adjacent_find compares neighbours only, so equal cells must first be brought together. For
    // "one row" the top and bottom edges coincide: six points, not twelve.
    std::sort(sorted.begin(), sorted.end(),
              [](CellPos a, CellPos b) { return CellKey(a) < CellKey(b); });
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  }
}

// The longer offset from {2, 2} becomes the side, and each axis keeps its own sign: {0, 1} is 2
// left and 1 up, giving {0, 0}. A zero offset counts as positive, so {5, 2} gives {5, 5}.
TEST(RectangleToolTest, ShiftMakesASquareTowardsThePointer) {
  const RectangleTool rectangle(ShapeFill::Outline);
  const struct {
    CellPos To, Corner;
  } cases[] = {
      {{6, 4}, {6, 6}}, {{4, 8}, {8, 8}}, {{0, 1}, {0, 0}},
      {{5, 2}, {5, 5}}, {{2, 2}, {2, 2}}, {{2, 7}, {7, 7}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rectangle.Constrained({2, 2}, c.To), c.Corner) << c.To.Col << "," << c.To.Row;
  }
}

}  // namespace
}  // namespace vantile
