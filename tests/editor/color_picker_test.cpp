// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/color_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "render/ui/qt_colors.h"
#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

class ColorPickerTest : public testing::Test {
 protected:
  void SetUp() override { grid.resize(96, 184); }
  void TearDown() override { QTest::mouseRelease(&grid, Qt::LeftButton); }
  QPoint Middle(int index) const { return grid.SquareRect(index).center(); }
  // Inside the square's frame, clear of its mark.
  static QColor SquareColour(const QImage& image, const ColorPicker& picker, int index) {
    return image.pixelColor(picker.SquareRect(index).topLeft() + QPoint(4, 4));
  }

  ColorPicker grid;
};

TEST_F(ColorPickerTest, StartsBlackOnWhite) {
  EXPECT_EQ(grid.ForegroundIndex(), 0);
  EXPECT_EQ(grid.BackgroundIndex(), 15);
  EXPECT_EQ(grid.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(grid.SquareRect(7), QRect(48, 69, 48, 23));
}

TEST_F(ColorPickerTest, LeftPicksTheForegroundRightAndMiddleTheBackground) {
  QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(60, 3 * 23 + 5));  // row 3, column 1
  EXPECT_EQ(grid.ForegroundIndex(), 7);
  QTest::mouseClick(&grid, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(grid.BackgroundIndex(), 0);
  QTest::mouseClick(&grid, Qt::MiddleButton, {}, Middle(12));
  EXPECT_EQ(grid.BackgroundIndex(), 12);
  EXPECT_EQ(grid.ForegroundIndex(), 7);
}

TEST_F(ColorPickerTest, ThePickFollowsTheHeldButtonToTheNearestSquare) {
  QTest::mousePress(&grid, Qt::LeftButton, {}, Middle(2));
  QTest::mouseMove(&grid, Middle(9));
  EXPECT_EQ(grid.ForegroundIndex(), 9);
  QTest::mouseMove(&grid, QPoint(500, -40));  // above and right of the picker
  EXPECT_EQ(grid.ForegroundIndex(), 1);
  QTest::mouseMove(&grid, QPoint(-30, 900));
  EXPECT_EQ(grid.ForegroundIndex(), 14);
  QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(-30, 900));
  QTest::mouseMove(&grid, Middle(5));
  EXPECT_EQ(grid.ForegroundIndex(), 14);
  EXPECT_EQ(grid.BackgroundIndex(), 15);
}

// The marks: the text colour flips each component of the square's colour at 128.
TEST_F(ColorPickerTest, MarksTheSquaresInAContrastingColour) {
  grid.SetForegroundIndex(4);   // navy: mark in yellow (255, 255, 0)
  grid.SetBackgroundIndex(11);  // yellow: mark in blue (0, 0, 255)
  const QImage image = grid.grab().toImage();
  auto count = [&](int index, QColor colour) {
    int n = 0;
    const QRect square = grid.SquareRect(index).adjusted(3, 3, -3, -3);
    for (int y = square.top(); y <= square.bottom(); ++y) {
      for (int x = square.left(); x <= square.right(); ++x) n += image.pixelColor(x, y) == colour;
    }
    return n;
  };
  EXPECT_GT(count(4, QColor(255, 255, 0)), 5);
  EXPECT_GT(count(11, QColor(0, 0, 255)), 5);
  EXPECT_EQ(count(0, QColor(255, 255, 255)), 0);  // black carries no mark any more
  grid.SetForegroundIndex(11);                    // both on one square: "FB"
  EXPECT_GT(count(11, QColor(0, 0, 255)), 5);
}

// Paints seen by the widget, to tell that it asked to be repainted.
class PaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// The squares show the palette's colours; another palette repaints them, the picks staying.
TEST_F(ColorPickerTest, ShowsThePaletteAndRepaintsForAnother) {
  const ColorPicker made_with(nullptr, OtherPalette);
  EXPECT_EQ(made_with.Palette(), OtherPalette);
  EXPECT_EQ(grid.Palette(), ArtPalette);
  grid.SetForegroundIndex(4);
  grid.SetBackgroundIndex(11);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  QApplication::processEvents();
  PaintCounter counter;
  grid.installEventFilter(&counter);
  const QImage before = grid.grab().toImage();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(SquareColour(before, grid, i), PaletteColor(ArtPalette, i));

  grid.SetPalette(OtherPalette);
  counter.Paints = 0;
  QApplication::processEvents();
  EXPECT_GE(counter.Paints, 1);
  EXPECT_EQ(grid.Palette(), OtherPalette);
  const QImage after = grid.grab().toImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(SquareColour(after, grid, i), PaletteColor(OtherPalette, i)) << i;
  }
  EXPECT_EQ(grid.ForegroundIndex(), 4);
  EXPECT_EQ(grid.BackgroundIndex(), 11);

  counter.Paints = 0;
  grid.SetPalette(ColorPalette(OtherPalette));  // the same colours: nothing to repaint
  QApplication::processEvents();
  EXPECT_EQ(counter.Paints, 0);
  grid.hide();
}

}  // namespace
}  // namespace vantile
