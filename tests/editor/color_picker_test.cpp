// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/color_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "render/ui/qt_colors.h"
#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

class ColorPickerTest : public testing::Test {
 protected:
  void SetUp() override { picker.resize(96, 184); }
  void TearDown() override { QTest::mouseRelease(&picker, Qt::LeftButton); }
  QPoint Middle(int index) const { return picker.SquareRect(index).center(); }
  // Inside the square's frame, clear of its mark.
  static QColor SquareColour(const QImage& image, const ColorPicker& picker, int index) {
    return image.pixelColor(picker.SquareRect(index).topLeft() + QPoint(4, 4));
  }

  ColorPicker picker;
};

TEST_F(ColorPickerTest, StartsBlackOnWhite) {
  EXPECT_EQ(picker.ForegroundIndex(), 0);
  EXPECT_EQ(picker.BackgroundIndex(), 15);
  EXPECT_EQ(picker.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(picker.SquareRect(7), QRect(48, 69, 48, 23));
}

TEST_F(ColorPickerTest, LeftPicksTheForegroundRightAndMiddleTheBackground) {
  QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(60, 3 * 23 + 5));  // row 3, column 1
  EXPECT_EQ(picker.ForegroundIndex(), 7);
  QTest::mouseClick(&picker, Qt::RightButton, {}, QPoint(2, 2));
  EXPECT_EQ(picker.BackgroundIndex(), 0);
  QTest::mouseClick(&picker, Qt::MiddleButton, {}, Middle(12));
  EXPECT_EQ(picker.BackgroundIndex(), 12);
  EXPECT_EQ(picker.ForegroundIndex(), 7);
}

TEST_F(ColorPickerTest, ThePickFollowsTheHeldButtonToTheNearestSquare) {
  QTest::mousePress(&picker, Qt::LeftButton, {}, Middle(2));
  QTest::mouseMove(&picker, Middle(9));
  EXPECT_EQ(picker.ForegroundIndex(), 9);
  QTest::mouseMove(&picker, QPoint(500, -40));  // above and right of the picker
  EXPECT_EQ(picker.ForegroundIndex(), 1);
  QTest::mouseMove(&picker, QPoint(-30, 900));
  EXPECT_EQ(picker.ForegroundIndex(), 14);
  QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(-30, 900));
  QTest::mouseMove(&picker, Middle(5));
  EXPECT_EQ(picker.ForegroundIndex(), 14);
  EXPECT_EQ(picker.BackgroundIndex(), 15);
}

// The marks: the text colour flips each component of the square's colour at 128.
TEST_F(ColorPickerTest, MarksTheSquaresInAContrastingColour) {
  picker.SetForegroundIndex(4);   // navy: mark in yellow (255, 255, 0)
  picker.SetBackgroundIndex(11);  // yellow: mark in blue (0, 0, 255)
  const QImage image = picker.grab().toImage();
  auto count = [&](int index, QColor colour) {
    int n = 0;
    const QRect square = picker.SquareRect(index).adjusted(3, 3, -3, -3);
    for (int y = square.top(); y <= square.bottom(); ++y) {
      for (int x = square.left(); x <= square.right(); ++x) n += image.pixelColor(x, y) == colour;
    }
    return n;
  };
  EXPECT_GT(count(4, QColor(255, 255, 0)), 5);
  EXPECT_GT(count(11, QColor(0, 0, 255)), 5);
  EXPECT_EQ(count(0, QColor(255, 255, 255)), 0);  // black carries no mark any more
  picker.SetForegroundIndex(11);                    // both on one square: "FB"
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
  EXPECT_EQ(picker.Palette(), ArtPalette);
  picker.SetForegroundIndex(4);
  picker.SetBackgroundIndex(11);
  picker.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
  QApplication::processEvents();
  PaintCounter counter;
  picker.installEventFilter(&counter);
  const QImage before = picker.grab().toImage();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(SquareColour(before, picker, i), PaletteColor(ArtPalette, i));

  picker.SetPalette(OtherPalette);
  counter.Paints = 0;
  QApplication::processEvents();
  EXPECT_GE(counter.Paints, 1);
  EXPECT_EQ(picker.Palette(), OtherPalette);
  const QImage after = picker.grab().toImage();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(SquareColour(after, picker, i), PaletteColor(OtherPalette, i)) << i;
  }
  EXPECT_EQ(picker.ForegroundIndex(), 4);
  EXPECT_EQ(picker.BackgroundIndex(), 11);

  counter.Paints = 0;
  picker.SetPalette(ColorPalette(OtherPalette));  // the same colours: nothing to repaint
  QApplication::processEvents();
  EXPECT_EQ(counter.Paints, 0);
  picker.hide();
}

// The marks are in the window's bold font, one that the program's packages install, whatever the
// desktop's default font is.
TEST_F(ColorPickerTest, MarksInTheWindowsFont) {
  const QFontInfo font(picker.font());
  EXPECT_EQ(font.family(), "Liberation Sans");
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(font.pixelSize(), 11);
}

}  // namespace
}  // namespace vantile
