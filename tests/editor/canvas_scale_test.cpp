// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas at a screen scale of 1.5 (set for this program by the build).
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "editor/ui/canvas_widget.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

TEST(CanvasScale, DrawsWholeDevicePixelsAndMapsThePointerThroughThem) {
  ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.5);
  ClearArt();
  SetCell(1, 0, 0, 4, ' ');
  FakeEditorWindow window;
  CanvasModel model(window);
  CanvasWidget canvas(model, TestGlyphs());
  canvas.resize(381, 383);
  canvas.show();
  model.HideCursor();
  EXPECT_EQ(canvas.PixelScale(), 2);

  const QImage image = canvas.viewport()->grab().toImage();
  const QColor white(255, 255, 255), navy(0, 0, 0x80);
  EXPECT_EQ(image.pixelColor(15, 5), white);
  for (int x = 16; x < 32; ++x) EXPECT_EQ(image.pixelColor(x, 5), navy) << x;
  EXPECT_EQ(image.pixelColor(32, 5), white);

  // A cell is 16 x 32 device pixels, 10.67 x 21.33 logical ones.
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, QPoint(37, 40));
  EXPECT_EQ(model.Cursor(), (CellPos{3, 1}));

  // The zoom multiplies the whole device pixels: at 2x a cell is 32 x 64 of them, 21.33 x 42.67
  // logical ones.
  canvas.SetZoom(2);
  canvas.horizontalScrollBar()->setValue(0);
  canvas.verticalScrollBar()->setValue(0);
  model.HideCursor();
  EXPECT_EQ(canvas.PixelScale(), 4);
  const QImage zoomed = canvas.viewport()->grab().toImage();
  EXPECT_EQ(zoomed.pixelColor(31, 63), white);
  for (int x = 32; x < 64; ++x) EXPECT_EQ(zoomed.pixelColor(x, 63), navy) << x;
  EXPECT_EQ(zoomed.pixelColor(64, 63), white);
  EXPECT_EQ(zoomed.pixelColor(40, 64), white);
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, QPoint(70, 90));
  EXPECT_EQ(model.Cursor(), (CellPos{3, 2}));
}

}  // namespace
}  // namespace vantile
