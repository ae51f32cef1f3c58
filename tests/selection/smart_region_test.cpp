// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/smart_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {
namespace {

// Checks how SmartRegion finds the smallest rectangle around the non-blank cells and how
// IsBlankRect judges a given one. Tests paint cells into the global picture, call the function
// and, for SmartRegion, read the answer from SaveRegion. Blank means a space on the background of
// the bottom-right cell, whatever the foreground, so painting that one cell can change how the
// whole picture is judged.
struct Cell {
  int Col;
  int Row;
  TArtCell Value;
};

class SmartRegionTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }
  // Paints over what is already there, so callers clear the picture first when they need a fresh
  // one.
  static void Paint(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) SetCell(c.Col, c.Row, c.Value.Fore, c.Value.Back, c.Value.Ch);
  }
};

// RedX differs from a cleared cell by its character, SpaceOnNavy by its background alone, and
// RedSpace by its foreground alone, which does not count.
constexpr TArtCell RedX{9, 15, 'x'};
constexpr TArtCell SpaceOnNavy{0, 4, ' '};
constexpr TArtCell RedSpace{9, 15, ' '};

TEST_F(SmartRegionTest, BoundsTheNonBlankCells) {
  const struct {
    const char* What;
    std::vector<Cell> Cells;
    // With nothing found the region is {80, 50, -1, -1}: left lies beyond right and top beyond
    // bottom, so it holds no cell.
    TGridRect Region;
  } cases[] = {
      {"cleared picture", {}, {80, 50, -1, -1}},
      {"one cell top left", {{0, 0, RedX}}, {0, 0, 0, 0}},
      {"one cell in the middle", {{17, 33, RedX}}, {17, 33, 17, 33}},
      {"one cell top right", {{79, 0, RedX}}, {79, 0, 79, 0}},
      {"one cell bottom left", {{0, 49, RedX}}, {0, 49, 0, 49}},
      {"the bottom-right cell's character", {{79, 49, TArtCell{0, 15, 'q'}}}, {79, 49, 79, 49}},
      {"two cells", {{10, 5, RedX}, {3, 20, RedX}}, {3, 5, 10, 20}},
      {"a space on another background", {{40, 7, SpaceOnNavy}}, {40, 7, 40, 7}},
      {"a character in blank colours", {{2, 3, TArtCell{0, 15, '.'}}}, {2, 3, 2, 3}},
      {"a foreground alone", {{40, 7, RedSpace}}, {80, 50, -1, -1}},
      // The bottom-right cell's background is what blank means: on white, white cells differ.
      {"another background at the bottom right", {{79, 49, SpaceOnNavy}}, {0, 0, 79, 49}},
      {"the bottom right and a cell like it",
       {{79, 49, SpaceOnNavy}, {0, 0, SpaceOnNavy}},
       {0, 0, 79, 49}},
  };
  for (const auto& c : cases) {
    // SetUp runs once per test, not per case, so cells of the previous case must be removed here.
    ClearArt();
    Paint(c.Cells);
    SmartRegion();
    EXPECT_EQ(SaveRegion, c.Region) << c.What;
  }
}

TEST_F(SmartRegionTest, AllBlankOnTheBottomRightBackground) {
  // Every cell a space on navy: blank again, whatever the foregrounds.
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) SetCell(col, row, (col + row) % 16, 4, ' ');
  }
  SmartRegion();
  EXPECT_EQ(SaveRegion, (TGridRect{80, 50, -1, -1}));
  // A white space, blank in a cleared picture, now stands out because the bottom-right cell is
  // navy.
  SetCell(5, 6, 0, 15, ' ');
  SmartRegion();
  EXPECT_EQ(SaveRegion, (TGridRect{5, 6, 5, 6}));
}

TEST_F(SmartRegionTest, IsBlankRect) {
  // The only non-blank cell is (10, 5), so a rectangle is blank exactly when it leaves that cell
  // out: columns 0 to 9 of row 5 do.
  Paint({{10, 5, RedX}});
  const struct {
    TGridRect Rect;
    bool Blank;
  } cases[] = {
      {{10, 5, 10, 5}, false},
      {{0, 0, 79, 49}, false},
      {{0, 5, 9, 5}, true},
      {{11, 0, 79, 49}, true},
      {{0, 6, 79, 49}, true},
      // Empty rectangles, also those that enclose the cell once normalised.
      {{10, 6, 10, 4}, true},
      {{11, 5, 9, 5}, true},
      // Outside the picture nothing is read; what lies inside still counts.
      {{-100, -100, 1000, 1000}, false},
      {{-100, -100, 9, 1000}, true},
      {{80, 0, 1000, 49}, true},
      {{0, 100, 79, 100}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBlankRect(c.Rect.Left, c.Rect.Top, c.Rect.Right, c.Rect.Bottom), c.Blank)
        << c.Rect.Left << " " << c.Rect.Top << " " << c.Rect.Right << " " << c.Rect.Bottom;
  }
}

// A region holds the whole picture when no cell outside it is drawn: the picture's own rectangle,
// the smart region, anything larger; a region that leaves out one drawn cell does not.
TEST_F(SmartRegionTest, HoldsEveryNonBlankCell) {
  Paint({{10, 5, RedX}, {20, 8, SpaceOnNavy}});
  const struct {
    TGridRect Region;
    bool Holds;
  } cases[] = {
      {{0, 0, 79, 49}, true},        // the picture's rectangle
      {{10, 5, 20, 8}, true},        // the smart region
      {{-5, -5, 1000, 1000}, true},  // beyond the picture
      {{11, 5, 20, 8}, false},       // one column short on the left
      {{10, 6, 20, 8}, false},       // one row short at the top
      {{10, 5, 19, 8}, false},       // on the right
      {{10, 5, 20, 7}, false},       // at the bottom
      {{20, 8, 10, 5}, false},       // no cell at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoldsEveryNonBlankCell(ArtBuffer, c.Region), c.Holds)
        << c.Region.Left << " " << c.Region.Top << " " << c.Region.Right << " " << c.Region.Bottom;
  }
  ClearArt();
  EXPECT_TRUE(HoldsEveryNonBlankCell(ArtBuffer, {20, 8, 10, 5}));  // nothing to hold
}

}  // namespace
}  // namespace vantile
