// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/ellipse_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/point_rows.h"

namespace vantile {
namespace {

// Checks the points an ellipse tool gives for a drag between two corner cells, outlined or filled.
// A table of small pictures fixes exact shapes, a sweep over many sizes checks properties that
// hold whatever the size, and the last test covers the corner chosen for a circle. The picture
// test compares text rows; the others pass point lists through SetOf, so the order of the points
// does not matter.
TEST(EllipseToolTest, EllipsesAsTheyAreDrawn) {
  const struct {
    const char* Name;
    ShapeFill Fill;
    CellPos From, To;
    std::vector<std::string> Rows;
  } cases[] = {
      {"odd sizes",
       ShapeFill::Outline,
       {0, 0},
       {6, 4},
       {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
      {"from the other corner",
       ShapeFill::Outline,
       {6, 0},
       {0, 4},
       {"..###..", ".#...#.", "#.....#", ".#...#.", "..###.."}},
      {"even sizes",
       ShapeFill::Outline,
       {0, 0},
       {7, 3},
       {"..####..", "##....##", "##....##", "..####.."}},
      {"a circle",
       ShapeFill::Outline,
       {0, 0},
       {6, 6},
       {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
      {"flat", ShapeFill::Outline, {0, 0}, {9, 2}, {"..######..", "##......##", "..######.."}},
      {"tall", ShapeFill::Outline, {0, 0}, {2, 5}, {".#.", "#.#", "#.#", "#.#", "#.#", ".#."}},
      {"one row", ShapeFill::Outline, {1, 1}, {5, 1}, {".......", ".#####.", "......."}},
      {"one point", ShapeFill::Filled, {3, 1}, {3, 1}, {".......", "...#...", "......."}},
      {"filled",
       ShapeFill::Filled,
       {0, 0},
       {6, 4},
       {"..###..", ".#####.", "#######", ".#####.", "..###.."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const EllipseTool ellipse(c.Fill);
    // The expected rows also set the size of the compared picture, so the rows of one case must be
    // equally long. In the one row and one point cases it is larger than the shape, which exposes
    // stray points around it.
    const int cols = static_cast<int>(c.Rows.front().size());
    EXPECT_EQ(RowsOf(ellipse.ShapePoints(c.From, c.To), cols, static_cast<int>(c.Rows.size())),
              c.Rows);
  }
}

using PointSet = std::set<std::pair<int, int>>;

// Duplicates collapse here, so a caller that cares about them compares sizes. Pairs sort by
// column, then row, and std::includes below needs that order.
PointSet SetOf(const std::vector<CellPos>& points) {
  PointSet set;
  for (const CellPos point : points) set.insert({point.Col, point.Row});
  return set;
}

// For every width and height up to 40 x 30: inside the rectangle, symmetric about its middle
// column and middle row, touching each edge at its middle (both middle points of an even edge),
// one 8-connected line; filled, each row one run that holds the outline's row.
TEST(EllipseToolTest, EverySizeIsSymmetricTouchesTheEdgesAndHasNoGaps) {
  const EllipseTool outline(ShapeFill::Outline);
  const EllipseTool filled(ShapeFill::Filled);
  for (int width = 1; width <= 40; ++width) {
    for (int height = 1; height <= 30; ++height) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      const CellPos from{10, 20};
      // Both corners belong to the shape: width 7 runs from column 10 to 16, and width 1 puts both
      // corners in one column.
      const CellPos to{from.Col + width - 1, from.Row + height - 1};
      const PointSet points = SetOf(outline.ShapePoints(from, to));
      // The same from either pair of corners.
      ASSERT_EQ(SetOf(outline.ShapePoints({to.Col, from.Row}, {from.Col, to.Row})), points);
      for (const auto& [col, row] : points) {
        ASSERT_TRUE(col >= from.Col && col <= to.Col && row >= from.Row && row <= to.Row);
        ASSERT_TRUE(points.contains({from.Col + to.Col - col, row})) << col << "," << row;
        ASSERT_TRUE(points.contains({col, from.Row + to.Row - row})) << col << "," << row;
      }
      // Width 7 gives column 13 twice; width 8 gives 13 and 14.
      for (const int col : {from.Col + (width - 1) / 2, from.Col + width / 2}) {
        ASSERT_TRUE(points.contains({col, from.Row}));
        ASSERT_TRUE(points.contains({col, to.Row}));
      }
      for (const int row : {from.Row + (height - 1) / 2, from.Row + height / 2}) {
        ASSERT_TRUE(points.contains({from.Col, row}));
        ASSERT_TRUE(points.contains({to.Col, row}));
      }
      PointSet reached;
      // The edge checks above stop the test on an empty set, so begin() can be read here.
      std::vector<std::pair<int, int>> next{*points.begin()};
      while (!next.empty()) {
        const auto at = next.back();
        next.pop_back();
        // A point already reached makes insert report false, which ends the walk; the centre
        // pushed again below is dropped the same way.
        if (!points.contains(at) || !reached.insert(at).second) continue;
        for (int col = -1; col <= 1; ++col) {
          for (int row = -1; row <= 1; ++row) next.push_back({at.first + col, at.second + row});
        }
      }
      ASSERT_EQ(reached.size(), points.size());

      const std::vector<CellPos> area = filled.ShapePoints(from, to);
      const PointSet area_set = SetOf(area);
      ASSERT_EQ(area_set.size(), area.size());  // no point twice
      ASSERT_TRUE(std::includes(area_set.begin(), area_set.end(), points.begin(), points.end()));
      for (int row = from.Row; row <= to.Row; ++row) {
        // These start values make an empty row fail: last - first + 1 is then minus the width,
        // while count is 0.
        int first = to.Col + 1;
        int last = from.Col - 1;
        int count = 0;
        for (const auto& [col, at_row] : area_set) {
          if (at_row != row) continue;
          first = std::min(first, col);
          last = std::max(last, col);
          ++count;
        }
        // A gap shows as a difference: columns 10, 11 and 13 count 3 but span 4.
        ASSERT_EQ(count, last - first + 1) << "row " << row;
      }
    }
  }
}

TEST(EllipseToolTest, ShiftMakesACircle) {
  const EllipseTool ellipse(ShapeFill::Outline);
  // The longer side wins and both directions are kept: 7 right and 3 down becomes 7 and 7, while 2
  // left and 5 up becomes 5 and 5.
  EXPECT_EQ(ellipse.Constrained({5, 5}, {12, 8}), (CellPos{12, 12}));
  EXPECT_EQ(ellipse.Constrained({5, 5}, {3, 0}), (CellPos{0, 0}));
  const std::vector<CellPos> circle =
      ellipse.ShapePoints({5, 5}, ellipse.Constrained({5, 5}, {3, 0}));
  // A circle is the same turned a quarter: its points swap columns and rows.
  PointSet turned;
  // The square spans 0 to 5 on both axes, so swapping the coordinates leaves it in place and the
  // sets can be compared directly.
  for (const CellPos point : circle) turned.insert({point.Row, point.Col});
  EXPECT_EQ(turned, SetOf(circle));
}

}  // namespace
}  // namespace vantile
