#include "editor/ui/canvas_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include "render/ui/qt_colors.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

class CanvasWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    canvas.resize(381, 405);  // the size it has in the main window
    canvas.show();            // a hidden widget gets its resize only when shown
    model.HideCursor();
  }
  void TearDown() override {
    // Qt Test remembers held buttons across tests.
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton);
  }

  QImage Grab() { return canvas.viewport()->grab().toImage(); }
  // Middle of a cell in viewport coordinates, for the view at its start.
  QPoint At(int col, int row) const {
    return {(col - model.LeftCol()) * 8 + 4, (row - model.TopRow()) * 16 + 8};
  }

  FakeEditorWindow window;
  CanvasModel model{window};
  CanvasWidget canvas{model, TestGlyphs()};
};

TEST_F(CanvasWidgetTest, BlankPictureShowsWhiteWithoutACursor) {
  const QImage image = Grab();
  ASSERT_GE(image.width(), 300);
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) ASSERT_EQ(image.pixelColor(x, y), PaletteColor(15));
  }
  EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), model.MaxLeftCol());
  EXPECT_GT(model.MaxLeftCol(), 0);
  EXPECT_GT(model.MaxTopRow(), 0);
}

// Nobody asks the canvas to repaint: a change of the picture is drawn at the event loop's next
// turn, and only the changed cell is asked to be shown again.
TEST_F(CanvasWidgetTest, PictureChangesAreDrawnWithoutBeingAskedFor) {
  QApplication::processEvents();
  ASSERT_TRUE(model.PendingRedraw().Empty());
  SetCell(3, 2, 0, 9, ' ');
  EXPECT_FALSE(model.PendingRedraw().Empty());
  QApplication::processEvents();
  EXPECT_TRUE(model.PendingRedraw().Empty());
  EXPECT_EQ(Grab().pixelColor(3 * 8 + 4, 2 * 16 + 8), PaletteColor(9));
  CopyArt(UndoBuffer, ArtBuffer);  // the snapshot is not on the screen
  EXPECT_TRUE(model.PendingRedraw().Empty());
}

TEST_F(CanvasWidgetTest, GridLinesInTheWindowAndHighlightColours) {
  SetCell(2, 1, 0, 4, ' ');
  canvas.SetGrid(true);
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(5, 1));
  const QImage image = Grab();
  const QColor base = canvas.palette().color(QPalette::Base);
  const QColor highlight = canvas.palette().color(QPalette::Highlight);
  EXPECT_EQ(image.pixelColor(16, 16), PaletteColor(4));
  EXPECT_EQ(image.pixelColor(22, 30), PaletteColor(4));
  EXPECT_EQ(image.pixelColor(23, 20), base);       // right line of cell (2, 1)
  EXPECT_EQ(image.pixelColor(18, 31), base);       // bottom line
  EXPECT_EQ(image.pixelColor(47, 20), highlight);  // the cursor's cell (5, 1)
  EXPECT_EQ(image.pixelColor(42, 31), highlight);

  canvas.SetGrid(false);
  const QImage plain = Grab();
  EXPECT_EQ(plain.pixelColor(23, 20), PaletteColor(4));
  EXPECT_EQ(plain.pixelColor(18, 31), PaletteColor(4));
}

TEST_F(CanvasWidgetTest, FocusRectangleOnlyWhileTheCanvasHasTheFocus) {
  SetCell(3, 0, 0, 4, ' ');
  model.FocusChanged(true);
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(3, 0));
  const QImage focused = Grab();
  EXPECT_EQ(focused.pixelColor(24, 0), QColor(0xFF, 0xFF, 0x7F));  // navy inverted
  EXPECT_EQ(focused.pixelColor(25, 0), PaletteColor(4));
  model.FocusChanged(false);
  EXPECT_EQ(Grab().pixelColor(24, 0), PaletteColor(4));
}

TEST_F(CanvasWidgetTest, DragBeyondTheVisibleColumnsPaintsUpToTheLastOne) {
  window.Fore = 9;
  window.Back = 2;
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(0, 3));
  for (int x = 4; x <= 800; x += 8) QTest::mouseMove(canvas.viewport(), QPoint(x, At(0, 3).y()));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, QPoint(800, At(0, 3).y()));
  EXPECT_EQ(ArtBuffer[79][3], (TArtCell{9, 2, ' '}));
  EXPECT_EQ(ArtBuffer[60][3], (TArtCell{9, 2, ' '}));
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{9, 2, ' '}));
  EXPECT_EQ(ArtBuffer[40][4], BlankCell);
  EXPECT_EQ(canvas.horizontalScrollBar()->value(), model.LeftCol());
}

TEST_F(CanvasWidgetTest, TypingWithBackspaceAndEnter) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(2, 5));
  QTest::keyClicks(&canvas, "Hex");
  QTest::keyClick(&canvas, Qt::Key_Backspace);
  QTest::keyClicks(&canvas, "y");
  QTest::keyClick(&canvas, Qt::Key_Return);
  QKeyEvent e_acute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(&canvas, &e_acute);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ж"));
  QApplication::sendEvent(&canvas, &cyrillic);  // no byte holds it: the picture becomes UTF-8
  QTest::keyClick(&canvas, Qt::Key_Escape);
  QTest::keyClick(&canvas, Qt::Key_Delete);  // types nothing
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[2][5].Ch, 'H');
  EXPECT_EQ(ArtBuffer[3][5].Ch, 'e');
  EXPECT_EQ(ArtBuffer[4][5].Ch, 'y');
  EXPECT_EQ(ArtBuffer[2][6].Ch, 0xE9);
  EXPECT_EQ(ArtBuffer[3][6].Ch, 0x416);
  EXPECT_EQ(ArtBuffer[4][6].Ch, 27);
  EXPECT_EQ(ArtBuffer[5][6].Ch, ' ');
  EXPECT_EQ(model.Cursor(), (CellPos{5, 6}));
}

TEST_F(CanvasWidgetTest, AltDigitsTypeTheBlocks) {
  SetCell(0, 0, 0, 15, 0x80);  // the euro sign of Windows-1252
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(1, 2));

  // Other Alt combinations type nothing and leave the picture 8-bit.
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } nothing[] = {
      {Qt::Key_0, Qt::AltModifier},
      {Qt::Key_9, Qt::AltModifier},
      {Qt::Key_A, Qt::AltModifier},
      {Qt::Key_Exclam, Qt::AltModifier | Qt::ShiftModifier},
      {Qt::Key_1, Qt::AltModifier | Qt::ControlModifier},
  };
  for (const auto& key : nothing) QTest::keyClick(&canvas, key.Key, key.Modifiers);
  EXPECT_EQ(model.Cursor(), (CellPos{1, 2}));
  EXPECT_EQ(ArtBuffer[1][2], BlankCell);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);

  window.Fore = 9;
  const char32_t blocks[] = {U'█', U'▀', U'▄', U'▌', U'▐', U'░', U'▒', U'▓'};
  for (int digit = 1; digit <= 8; ++digit) {
    QTest::keyClick(&canvas, static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier);
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ArtBuffer[1 + i][2], (TArtCell{9, 15, blocks[i]})) << i;
  EXPECT_EQ(model.Cursor(), (CellPos{9, 2}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'€');  // the byte became its character

  // The keypad's digits, as Qt reports them with Alt.
  QTest::keyClick(&canvas, Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
  QTest::keyClick(&canvas, Qt::Key_3, Qt::AltModifier | Qt::KeypadModifier);
  EXPECT_EQ(ArtBuffer[9][2].Ch, U'░');
  EXPECT_EQ(ArtBuffer[10][2].Ch, U'▄');
}

TEST_F(CanvasWidgetTest, CharactersBeyondTheBasicPlaneAndLoneSurrogates) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(4, 4));
  // Text that is no character: half of a surrogate pair, on either side.
  for (const char16_t half : {u'\xD83D', u'\xDE00'}) {
    QKeyEvent lone(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(half)));
    QApplication::sendEvent(&canvas, &lone);
  }
  EXPECT_EQ(model.Cursor(), (CellPos{4, 4}));
  EXPECT_EQ(ArtBuffer[4][4], BlankCell);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);

  QKeyEvent smile(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
  ASSERT_EQ(smile.text().size(), 2);  // a surrogate pair
  QApplication::sendEvent(&canvas, &smile);
  EXPECT_EQ(ArtBuffer[4][4].Ch, 0x1F600u);
  EXPECT_EQ(model.Cursor(), (CellPos{5, 4}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
}

TEST_F(CanvasWidgetTest, ScrollBarsMoveTheView) {
  canvas.horizontalScrollBar()->setValue(7);
  canvas.verticalScrollBar()->setValue(3);
  EXPECT_EQ(model.LeftCol(), 7);
  EXPECT_EQ(model.TopRow(), 3);
  SetCell(7, 3, 0, 9, ' ');
  EXPECT_EQ(Grab().pixelColor(1, 1), PaletteColor(9));
}

// A whole-picture change draws only the cells in view; the others show once they come into view.
TEST_F(CanvasWidgetTest, CellsChangedOutOfViewShowWhenScrolledTo) {
  TArtPicture picture;
  for (auto& column : picture) column.fill({0, 12, ' '});
  picture[ArtCols - 1][ArtRows - 1] = {0, 9, ' '};
  Grab();
  CopyArt(ArtBuffer, picture);
  EXPECT_EQ(Grab().pixelColor(1, 1), PaletteColor(12));
  canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->maximum());
  canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum());
  const QPoint last = At(ArtCols - 1, ArtRows - 1);
  const QImage image = Grab();
  EXPECT_EQ(image.pixelColor(last), PaletteColor(9));
  EXPECT_EQ(image.pixelColor(last - QPoint(8, 0)), PaletteColor(12));
}

}  // namespace
}  // namespace vantile
