// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/color_grid.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>

namespace vantile {
namespace {

class ColorGridTest : public testing::Test {
 protected:
  // At 96 by 184 each of the two columns is 48 pixels wide and each of the eight rows 23 high, so
  // the tests can work out by hand which square a point hits.
  void SetUp() override { grid.resize(96, 184); }
  // A button still held when a test ends must not carry over into the next one.
  void TearDown() override { QTest::mouseRelease(&grid, Qt::LeftButton); }
  QPoint Middle(int index) const { return grid.SquareRect(index).center(); }

  ColorGrid grid;
};

TEST_F(ColorGridTest, StartsBlackOnWhite) {
  EXPECT_EQ(grid.ForegroundIndex(), 0);
  EXPECT_EQ(grid.BackgroundIndex(), 15);
  EXPECT_EQ(grid.focusPolicy(), Qt::NoFocus);
  // Squares are numbered row by row, two to a row: index 7 is row 3, column 1, which puts its
  // corner at 48, 3 * 23 = 69.
  EXPECT_EQ(grid.SquareRect(7), QRect(48, 69, 48, 23));
}

TEST_F(ColorGridTest, LeftPicksTheForegroundRightAndMiddleTheBackground) {
  QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(60, 3 * 23 + 5));  // row 3, column 1
  EXPECT_EQ(grid.ForegroundIndex(), 7);
  QTest::mouseClick(&grid, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(grid.BackgroundIndex(), 0);
  QTest::mouseClick(&grid, Qt::MiddleButton, {}, Middle(12));
  EXPECT_EQ(grid.BackgroundIndex(), 12);
  EXPECT_EQ(grid.ForegroundIndex(), 7);
}

TEST_F(ColorGridTest, ThePickFollowsTheHeldButtonToTheNearestSquare) {
  QTest::mousePress(&grid, Qt::LeftButton, {}, Middle(2));
  QTest::mouseMove(&grid, Middle(9));
  EXPECT_EQ(grid.ForegroundIndex(), 9);
  // A point outside is clamped on each axis separately: column 1 and row 0 give index 1, and the
  // next point gives column 0, row 7, index 14.
  QTest::mouseMove(&grid, QPoint(500, -40));  // above and right of the picker
  EXPECT_EQ(grid.ForegroundIndex(), 1);
  QTest::mouseMove(&grid, QPoint(-30, 900));
  EXPECT_EQ(grid.ForegroundIndex(), 14);
  QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(-30, 900));
  // With no button held, a move changes neither pick.
  QTest::mouseMove(&grid, Middle(5));
  EXPECT_EQ(grid.ForegroundIndex(), 14);
  EXPECT_EQ(grid.BackgroundIndex(), 15);
}

// The marks: the text colour flips each component of the square's colour at 128.
TEST_F(ColorGridTest, MarksTheSquaresInAContrastingColour) {
  grid.SetForegroundIndex(4);   // navy: mark in yellow (255, 255, 0)
  grid.SetBackgroundIndex(11);  // yellow: mark in blue (0, 0, 255)
  const QImage image = grid.grab().toImage();
  auto count = [&](int index, QColor colour) {
    int n = 0;
    // Three pixels on each side are left out, so only what is drawn well inside the square counts.
    const QRect square = grid.SquareRect(index).adjusted(3, 3, -3, -3);
    for (int y = square.top(); y <= square.bottom(); ++y) {
      for (int x = square.left(); x <= square.right(); ++x) n += image.pixelColor(x, y) == colour;
    }
    return n;
  };
  // Only pixels of exactly the mark's colour are counted, and their number depends on the glyph,
  // hence a lower bound instead of an exact count.
  EXPECT_GT(count(4, QColor(255, 255, 0)), 5);
  EXPECT_GT(count(11, QColor(0, 0, 255)), 5);
  EXPECT_EQ(count(0, QColor(255, 255, 255)), 0);  // black carries no mark any more
  grid.SetForegroundIndex(11);                    // both on one square: "FB"
  EXPECT_GT(count(11, QColor(0, 0, 255)), 5);
}

// The marks are in the window's bold font, one that the program's packages install, whatever the
// desktop's default font is.
TEST_F(ColorGridTest, MarksInTheWindowsFont) {
  const QFontInfo font(grid.font());
  EXPECT_EQ(font.family(), "Liberation Sans");
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(font.pixelSize(), 11);
}

}  // namespace
}  // namespace vantile
