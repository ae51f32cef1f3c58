// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/canvas_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "artfile/art_reader.h"
#include "editor/ui/art_clipboard.h"
#include "editor/ui/picture_info_dialog.h"
#include "editor/ui/picture_size_dialog.h"
#include "settings/settings.h"

#include "render/ui/qt_colors.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/fake_tool.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

class CanvasWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    model.ForgetHistory();
    canvas.resize(381, 383);  // the size it has in the main window
    canvas.show();            // a hidden widget gets its resize only when shown
    model.HideCursor();
  }
  void TearDown() override {
    // Qt Test remembers held buttons across tests.
    QTest::mouseRelease(canvas.viewport(), Qt::LeftButton);
  }

  QImage Grab() { return canvas.viewport()->grab().toImage(); }
  QAction* MenuAction(const QString& text) {
    for (QAction* action : canvas.Menu()->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
  void RightDrag(CellPos from, CellPos to) {
    QTest::mousePress(canvas.viewport(), Qt::RightButton, {}, At(from.Col, from.Row));
    QTest::mouseMove(canvas.viewport(), At(to.Col, to.Row));
    QTest::mouseRelease(canvas.viewport(), Qt::RightButton, {}, At(to.Col, to.Row));
  }
  // Middle of a cell in viewport coordinates, for the view and the zoom at their start.
  QPoint At(int col, int row) const {
    const int zoom = model.Zoom();
    return {(col - model.LeftCol()) * 8 * zoom + 4 * zoom,
            (row - model.TopRow()) * 16 * zoom + 8 * zoom};
  }

  // The order matters: the model is built from the window and the canvas from the model, and they
  // are destroyed in reverse.
  FakeEditorWindow window;
  CanvasModel model{window};
  CanvasWidget canvas{model, TestGlyphs()};
};

TEST_F(CanvasWidgetTest, BlankPictureShowsWhiteWithoutACursor) {
  const QImage image = Grab();
  ASSERT_GE(image.width(), 300);
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3)
      ASSERT_EQ(image.pixelColor(x, y), PaletteColor(ArtPalette, 15));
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
  EXPECT_EQ(Grab().pixelColor(3 * 8 + 4, 2 * 16 + 8), PaletteColor(ArtPalette, 9));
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
  EXPECT_EQ(image.pixelColor(16, 16), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(image.pixelColor(22, 30), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(image.pixelColor(23, 20), base);       // right line of cell (2, 1)
  EXPECT_EQ(image.pixelColor(18, 31), base);       // bottom line
  EXPECT_EQ(image.pixelColor(47, 20), highlight);  // the cursor's cell (5, 1)
  EXPECT_EQ(image.pixelColor(42, 31), highlight);

  canvas.SetGrid(false);
  const QImage plain = Grab();
  EXPECT_EQ(plain.pixelColor(23, 20), PaletteColor(ArtPalette, 4));
  EXPECT_EQ(plain.pixelColor(18, 31), PaletteColor(ArtPalette, 4));
}

// Another palette draws every cell again without being asked for, none in the colours before,
// the grid lines still in the canvas's; the picture keeps its indexes.
TEST_F(CanvasWidgetTest, AnotherPaletteRedrawsEveryCellInItsColours) {
  SetCell(3, 2, 0, 9, ' ');
  canvas.SetGrid(true);
  EXPECT_EQ(Grab().pixelColor(At(3, 2)), PaletteColor(ArtPalette, 9));
  QApplication::processEvents();
  ASSERT_TRUE(model.PendingRedraw().Empty());

  canvas.SetPalette(OtherPalette);
  EXPECT_EQ(canvas.Palette(), OtherPalette);
  EXPECT_TRUE(model.PendingRedraw().Everything());
  QApplication::processEvents();
  EXPECT_TRUE(model.PendingRedraw().Empty());
  const QImage image = Grab();
  EXPECT_EQ(image.pixelColor(At(3, 2)), PaletteColor(OtherPalette, 9));
  EXPECT_EQ(image.pixelColor(At(40, 20)), PaletteColor(OtherPalette, 15));
  EXPECT_EQ(image.pixelColor(3 * 8 + 7, 2 * 16 + 4), canvas.palette().color(QPalette::Base));
  EXPECT_EQ(ArtBuffer[3][2], (TArtCell{0, 9, ' '}));

  canvas.SetPalette(ColorPalette(OtherPalette));  // the same colours: nothing to draw
  EXPECT_TRUE(model.PendingRedraw().Empty());
  canvas.SetPalette(ArtPalette);
  EXPECT_EQ(Grab().pixelColor(At(3, 2)), PaletteColor(ArtPalette, 9));
}

// Reading matches colours against fixed ones of its own: what a file loads into does not depend
// on the palette shown.
TEST_F(CanvasWidgetTest, ALoadGivesTheSameCellsWhateverPaletteIsShown) {
  const auto load = [] {
    std::vector<TArtCell> cells;
    const struct {
      ArtMode Mode;
      std::string_view Bytes;
    } files[] = {
        {ArtMode::Irc,
         "\x03"
         "52,60x\x03"
         "88,98y"},
        {ArtMode::Ansi, "\x1b[38;2;200;30;30;48;2;10;10;140mzz"},
    };
    for (const auto& file : files) {
      MemorySource source(file.Bytes);
      ParseArt(source, file.Mode);
      cells.push_back(ArtBuffer[0][0]);
      cells.push_back(ArtBuffer[1][0]);
    }
    return cells;
  };
  const std::vector<TArtCell> expected = {
      {52, 60, 'x'},
      {88, 98, 'y'},
      {palette::Red, palette::Navy, 'z'},
      {palette::Red, palette::Navy, 'z'},
  };
  EXPECT_EQ(load(), expected);
  canvas.SetPalette(OtherPalette);
  EXPECT_EQ(load(), expected);
  canvas.SetPalette(MircPalette);
  EXPECT_EQ(load(), expected);
}

TEST_F(CanvasWidgetTest, FocusRectangleOnlyWhileTheCanvasHasTheFocus) {
  SetCell(3, 0, 0, 4, ' ');
  model.FocusChanged(true);
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(3, 0));
  const QImage focused = Grab();
  EXPECT_EQ(focused.pixelColor(24, 0), QColor(0xFF, 0xFF, 0x7F));  // navy inverted
  EXPECT_EQ(focused.pixelColor(25, 0), PaletteColor(ArtPalette, 4));
  model.FocusChanged(false);
  EXPECT_EQ(Grab().pixelColor(24, 0), PaletteColor(ArtPalette, 4));
}

TEST_F(CanvasWidgetTest, DragBeyondTheVisibleColumnsPaintsUpToTheLastOne) {
  window.Fore = 9;
  window.Back = 2;
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(0, 3));
  // Moves one cell width at a time, far past the right edge of the 381 pixel wide widget, so the
  // view has to scroll during the drag. Only y is taken from At, because its x shifts as the view
  // scrolls.
  for (int x = 4; x <= 800; x += 8) QTest::mouseMove(canvas.viewport(), QPoint(x, At(0, 3).y()));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, QPoint(800, At(0, 3).y()));
  EXPECT_EQ(ArtBuffer[79][3], (TArtCell{9, 2, ' '}));
  // A column in the middle shows that scrolling left no gap in the stroke, and the cell in row 4
  // below that it stayed in its row.
  EXPECT_EQ(ArtBuffer[60][3], (TArtCell{9, 2, ' '}));
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{9, 2, ' '}));
  EXPECT_EQ(ArtBuffer[40][4], BlankCell);
  // The drag scrolled through the model, and the scroll bar has to follow.
  EXPECT_EQ(canvas.horizontalScrollBar()->value(), model.LeftCol());
}

// "Hex" fills columns 2 to 4 of row 5, Backspace steps back to column 4 and "y" replaces the "x".
// Enter goes to row 6 at column 2, where the typing began, not to column 0. There é, Ж and Escape
// take columns 2 to 4, which leaves the cursor at (5, 6).
TEST_F(CanvasWidgetTest, TypingWithBackspaceAndEnter) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(2, 5));
  QTest::keyClicks(&canvas, "Hex");
  QTest::keyClick(&canvas, Qt::Key_Backspace);
  QTest::keyClicks(&canvas, "y");
  QTest::keyClick(&canvas, Qt::Key_Return);
  QKeyEvent e_acute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(&canvas, &e_acute);
  // é is 0xE9 and fits in one byte, so the picture is still 8-bit at this point.
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  // The key code is 0, so the canvas can only take the character from the event's text.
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
  // Escape is typed as character 27, unlike Delete.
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
  // Only Alt with 1 to 8 types a block: 0 and 9 lie just outside, and an added Shift or Ctrl
  // doesn't count either.
  for (const auto& key : nothing) QTest::keyClick(&canvas, key.Key, key.Modifiers);
  EXPECT_EQ(model.Cursor(), (CellPos{1, 2}));
  EXPECT_EQ(ArtBuffer[1][2], BlankCell);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);

  window.Fore = 9;
  const char32_t blocks[] = {U'█', U'▀', U'▄', U'▌', U'▐', U'░', U'▒', U'▓'};
  for (int digit = 1; digit <= 8; ++digit) {
    // Qt's digit key codes are consecutive, so Key_0 + 3 is Key_3. Digit n types blocks[n - 1]
    // and, starting from column 1, lands in column n.
    QTest::keyClick(&canvas, static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier);
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ArtBuffer[1 + i][2], (TArtCell{9, 15, blocks[i]})) << i;
  EXPECT_EQ(model.Cursor(), (CellPos{9, 2}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'€');  // the byte became its character

  // The keypad's digits, as Qt reports them with Alt.
  QTest::keyClick(&canvas, Qt::Key_6, Qt::AltModifier | Qt::KeypadModifier);
  QTest::keyClick(&canvas, Qt::Key_3, Qt::AltModifier | Qt::KeypadModifier);
  // The keypad follows the same table: 6 gives blocks[5] and 3 gives blocks[2], typed on from
  // column 9.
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
  // 0xD83D and 0xDE00 combine to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. Both halves go into one
  // cell, and the cursor moves one column.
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
  EXPECT_EQ(Grab().pixelColor(1, 1), PaletteColor(ArtPalette, 9));
}

// A whole-picture change draws only the cells in view; the others show once they come into view.
TEST_F(CanvasWidgetTest, CellsChangedOutOfViewShowWhenScrolledTo) {
  TArtPicture picture;
  picture.Fill({0, 12, ' '});
  picture[ArtCols - 1][ArtRows - 1] = {0, 9, ' '};
  Grab();
  CopyArt(ArtBuffer, picture);
  EXPECT_EQ(Grab().pixelColor(1, 1), PaletteColor(ArtPalette, 12));
  canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->maximum());
  canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum());
  const QPoint last = At(ArtCols - 1, ArtRows - 1);
  const QImage image = Grab();
  EXPECT_EQ(image.pixelColor(last), PaletteColor(ArtPalette, 9));
  EXPECT_EQ(image.pixelColor(last - QPoint(8, 0)), PaletteColor(ArtPalette, 12));
}

// A right click opens the menu, its commands enabled as they apply; Fill takes the clicked cell.
TEST_F(CanvasWidgetTest, ARightClickOpensTheCanvasMenu) {
  QGuiApplication::clipboard()->clear();
  SetCell(6, 3, 1, 2, 'f');
  model.ForgetHistory();
  QTest::mouseClick(canvas.viewport(), Qt::RightButton, {}, At(6, 3));
  ASSERT_TRUE(canvas.Menu()->isVisible());
  QStringList texts;
  for (QAction* action : canvas.Menu()->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  EXPECT_EQ(texts, (QStringList{"Undo",
                                "Redo",
                                "Cut",
                                "Copy",
                                "Paste",
                                "Fill",
                                "Select All",
                                "Clear Selection",
                                QString::fromUtf8("Picture size\u2026"),
                                QString::fromUtf8("Picture information\u2026"),
                                QString::fromUtf8("More colours\u2026"),
                                "Restore last picture",
                                "Zoom In",
                                "Zoom Out",
                                "Tools",
                                "Delete",
                                "Paste Transparent",
                                "Flip Left-Right",
                                "Flip Top-Bottom",
                                "Rotate Clockwise",
                                QString::fromUtf8("Export\u2026"),
                                "Characters",
                                "Pick up"}));
  // Without a recovery copy there is no last picture to restore.
  for (const char* disabled :
       {"Undo", "Redo", "Cut", "Copy", "Paste", "Clear Selection", "Restore last picture", "Delete",
        "Paste Transparent", "Flip Left-Right", "Flip Top-Bottom", "Rotate Clockwise"}) {
    EXPECT_FALSE(MenuAction(disabled)->isEnabled()) << disabled;
  }
  EXPECT_EQ(MenuAction("Undo")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Backspace));
  MenuAction("Fill")->trigger();
  canvas.Menu()->hide();
  EXPECT_EQ(ArtBuffer[6][3], (TArtCell{window.Fore, window.Back, 'f'}));

  RightDrag({1, 1}, {2, 2});
  EXPECT_FALSE(canvas.Menu()->isVisible());  // a drag selects and opens no menu
  QTest::mouseClick(canvas.viewport(), Qt::RightButton, {}, At(20, 20));
  EXPECT_TRUE(MenuAction("Undo")->isEnabled());
  EXPECT_TRUE(MenuAction("Copy")->isEnabled());
  EXPECT_TRUE(MenuAction("Clear Selection")->isEnabled());
  MenuAction("Undo")->trigger();
  canvas.Menu()->hide();
  EXPECT_EQ(ArtBuffer[6][3], (TArtCell{1, 2, 'f'}));
  EXPECT_EQ(model.Marked(), (TGridRect{1, 1, 2, 2}));  // the menu's click kept it
}

// The menu has an action for each command, in the commands' order, and each runs its own.
TEST_F(CanvasWidgetTest, TheMenuHasOneActionPerCommand) {
  QList<QAction*> listed;
  for (QAction* action : canvas.Menu()->actions()) {
    if (!action->isSeparator()) listed << action;
  }
  ASSERT_EQ(listed.size(), static_cast<qsizetype>(EditCommandCount));
  for (size_t i = 0; i < EditCommandCount; ++i) {
    EXPECT_EQ(canvas.Action(static_cast<EditCommand>(i)), listed[static_cast<qsizetype>(i)]) << i;
  }
  canvas.Action(EditCommand::MarkAll)->trigger();
  EXPECT_EQ(model.Marked(), (TGridRect{0, 0, ArtCols - 1, ArtRows - 1}));
  canvas.Action(EditCommand::ClearMark)->trigger();
  EXPECT_FALSE(model.Marked());
}

// A tool's overlay shows on the canvas over the picture, which stays as it was, until Escape or
// the release takes it away.
TEST_F(CanvasWidgetTest, AToolsOverlayShowsUntilEscapeOrTheRelease) {
  for (int col = 0; col < 10; ++col) SetCell(col, 3, 0, palette::Navy, ' ');
  model.ForgetHistory();
  const TArtPicture before = ArtBuffer;
  const QColor navy = PaletteColor(ArtPalette, palette::Navy);
  const QColor red = PaletteColor(ArtPalette, FakeTool::Preview.Back);
  std::vector<std::string> heard;
  model.SetTool(std::make_unique<FakeTool>(heard));

  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(4, 3));
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(At(4, 3)), red);
  EXPECT_EQ(image.pixelColor(At(5, 3)), navy);
  QTest::mouseMove(canvas.viewport(), At(6, 3));
  image = Grab();
  EXPECT_EQ(image.pixelColor(At(4, 3)), navy);
  EXPECT_EQ(image.pixelColor(At(6, 3)), red);
  QTest::keyClick(&canvas, Qt::Key_Escape);
  EXPECT_EQ(Grab().pixelColor(At(6, 3)), navy);
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(6, 3));

  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(8, 3));
  EXPECT_EQ(Grab().pixelColor(At(8, 3)), red);
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(8, 3));
  EXPECT_EQ(Grab().pixelColor(At(8, 3)), navy);
  EXPECT_EQ(ArtBuffer, before);
  EXPECT_FALSE(window.UndoEnabled);
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 4,3 left", "moved 6,3", "cancelled",
                                             "pressed 8,3 left", "released 8,3 left"}));
}

// Alt with a tool's letter chooses it and types nothing; the line then shows while it is dragged
// and is painted at the release. A mirror's axis shows as a thin line while the mirror is on.
TEST_F(CanvasWidgetTest, AltLettersChooseToolsAndTheMirrorShowsItsAxis) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(1, 1));
  QTest::keyClick(&canvas, Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(&canvas, Qt::Key_R, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(model.ToolId(), "filled_rectangle");
  QTest::keyClick(&canvas, Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(model.ToolId(), "line");
  EXPECT_EQ(model.Cursor(), (CellPos{1, 1}));
  EXPECT_EQ(ArtBuffer[1][1], BlankCell);

  window.Back = palette::Red;
  const QColor red = PaletteColor(ArtPalette, palette::Red);
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(2, 5));
  QTest::mouseMove(canvas.viewport(), At(9, 5));
  EXPECT_EQ(Grab().pixelColor(At(9, 5)), red);
  EXPECT_EQ(ArtBuffer[9][5], BlankCell);
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(9, 5));
  EXPECT_EQ(ArtBuffer[9][5].Back, palette::Red);
  EXPECT_EQ(ArtBuffer[2][5].Back, palette::Red);

  // Picture 80 columns wide: the axis lies between columns 39 and 40, at x = 320.
  const auto magenta_in_column = [&](int x) {
    const QImage image = Grab();
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y) == QColor(Qt::magenta)) return true;
    }
    return false;
  };
  EXPECT_FALSE(magenta_in_column(320));
  QTest::keyClick(&canvas, Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(model.Options().MirrorColumns);
  EXPECT_TRUE(magenta_in_column(320));
  EXPECT_FALSE(magenta_in_column(319));
  EXPECT_FALSE(magenta_in_column(321));
  QTest::keyClick(&canvas, Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(magenta_in_column(320));
}

// In half-block mode the pointer's half of a cell is the pixel painted; a right drag paints the
// background colour and opens no menu.
TEST_F(CanvasWidgetTest, HalfBlockModePaintsThePixelsUnderThePointer) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(0, 20));
  QTest::keyClick(&canvas, Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(model.Options().HalfBlock);
  window.Fore = palette::Red;
  window.Back = palette::Navy;
  const QPoint upper(0, -5);
  const QPoint lower(0, 5);
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(2, 4) + upper);
  QTest::mouseMove(canvas.viewport(), At(4, 4) + upper);
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(4, 4) + upper);
  QTest::mousePress(canvas.viewport(), Qt::RightButton, {}, At(3, 4) + lower);
  QTest::mouseMove(canvas.viewport(), At(5, 4) + lower);
  QTest::mouseRelease(canvas.viewport(), Qt::RightButton, {}, At(5, 4) + lower);
  EXPECT_FALSE(canvas.Menu()->isVisible());
  EXPECT_FALSE(model.Marked());
  EXPECT_EQ(ArtBuffer[2][4], (TArtCell{palette::Red, palette::White, U'\u2580'}));
  EXPECT_EQ(ArtBuffer[3][4], (TArtCell{palette::Red, palette::Navy, U'\u2580'}));
  EXPECT_EQ(ArtBuffer[4][4], (TArtCell{palette::Red, palette::Navy, U'\u2580'}));
  EXPECT_EQ(ArtBuffer[5][4], (TArtCell{palette::Navy, palette::White, U'\u2584'}));
  const QImage image = Grab();
  const QColor red = PaletteColor(ArtPalette, palette::Red);
  const QColor navy = PaletteColor(ArtPalette, palette::Navy);
  EXPECT_EQ(image.pixelColor(At(3, 4) + upper), red);
  EXPECT_EQ(image.pixelColor(At(3, 4) + lower), navy);
  EXPECT_EQ(image.pixelColor(At(5, 4) + lower), navy);
}

// The selection's frame, white under black dashes, is drawn over its edge cells and goes with it.
TEST_F(CanvasWidgetTest, TheSelectionShowsAFrame) {
  for (int col = 0; col < 10; ++col) {
    for (int row = 0; row < 8; ++row) SetCell(col, row, 0, 4, ' ');
  }
  RightDrag({2, 2}, {5, 4});
  QApplication::processEvents();
  QImage image = Grab();
  const QColor navy = PaletteColor(ArtPalette, 4);
  int black = 0;
  int white = 0;
  for (int x = 2 * 8; x < 6 * 8; ++x) {
    for (const int y : {2 * 16, 5 * 16 - 1}) {  // the top and bottom edges
      const QColor pixel = image.pixelColor(x, y);
      ASSERT_TRUE(pixel == Qt::black || pixel == Qt::white) << x << "," << y;
      (pixel == Qt::black ? black : white) += 1;
    }
  }
  EXPECT_GT(black, 10);
  EXPECT_GT(white, 10);
  EXPECT_NE(image.pixelColor(2 * 8, 3 * 16 + 8), navy);      // the left edge
  EXPECT_NE(image.pixelColor(6 * 8 - 1, 3 * 16 + 8), navy);  // the right edge
  EXPECT_EQ(image.pixelColor(3 * 8 + 4, 3 * 16 + 8), navy);  // inside: the cells
  EXPECT_EQ(image.pixelColor(2 * 8 - 1, 2 * 16), navy);      // outside
  EXPECT_EQ(image.pixelColor(2 * 8, 2 * 16 - 1), navy);

  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(30, 20));
  QApplication::processEvents();
  image = Grab();
  EXPECT_EQ(image.pixelColor(2 * 8, 2 * 16), navy);
  EXPECT_EQ(image.pixelColor(4 * 8, 5 * 16 - 1), navy);
}

// The keys: undo and redo, copy to the clipboard in both forms, cut, and paste at the cursor.
TEST_F(CanvasWidgetTest, TheKeysUndoRedoCopyCutAndPaste) {
  window.Fore = 4;
  window.Back = 1;
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(1, 1));
  QTest::mouseMove(canvas.viewport(), At(3, 1));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(3, 1));
  ASSERT_EQ(ArtBuffer[2][1], (TArtCell{4, 1, ' '}));
  QTest::keyClick(&canvas, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(ArtBuffer[2][1], BlankCell);
  QTest::keyClick(&canvas, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer[2][1], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[2][1].Ch, U' ');  // the keys typed nothing

  SetCell(2, 1, 4, 1, 'Z');
  RightDrag({1, 1}, {2, 1});
  QTest::keyClick(&canvas, Qt::Key_Insert, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text(), QString("\x03"
                                  "02,05 Z\r\n"));  // navy on maroon
  EXPECT_TRUE(data->hasFormat(ArtClipMimeType));

  window.Fore = 0;
  window.Back = 15;
  QTest::keyClick(&canvas, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer[2][1], BlankCell);
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(10, 5));
  QTest::keyClick(&canvas, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer[10][5], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[11][5], (TArtCell{4, 1, 'Z'}));
  EXPECT_EQ(model.Marked(), (TGridRect{10, 5, 11, 5}));

  // Text from another program pastes with its colours.
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8("\x03"
                        "09,02\u2588x"));
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(0, 8));
  QTest::keyClick(&canvas, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[0][8], (TArtCell{10, 4, U'\u2588'}));  // lime on navy
  EXPECT_EQ(ArtBuffer[1][8], (TArtCell{10, 4, U'x'}));
}

// A picture larger than 80 x 50 shows wherever the scroll bars take the view, its last cell too.
TEST_F(CanvasWidgetTest, ALargePictureShowsWhereverTheViewGoes) {
  ResizeArt(300, 200);
  SetCell(299, 199, 0, 9, ' ');
  SetCell(150, 100, 0, 4, ' ');
  QApplication::processEvents();
  EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), 300 - model.FullyVisibleCols());
  EXPECT_EQ(canvas.verticalScrollBar()->maximum(), 200 - model.FullyVisibleRows());
  canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->maximum());
  canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum());
  QApplication::processEvents();
  QImage image = Grab();
  EXPECT_EQ(image.pixelColor(At(299, 199)), PaletteColor(ArtPalette, 9));
  EXPECT_EQ(image.pixelColor(At(298, 199)), PaletteColor(ArtPalette, 15));
  canvas.horizontalScrollBar()->setValue(150);
  canvas.verticalScrollBar()->setValue(100);
  QApplication::processEvents();
  image = Grab();
  EXPECT_EQ(image.pixelColor(At(150, 100)), PaletteColor(ArtPalette, 4));
  SetCell(151, 100, 0, 2, ' ');  // a change in view is drawn at once
  QApplication::processEvents();
  EXPECT_EQ(Grab().pixelColor(At(151, 100)), PaletteColor(ArtPalette, 2));
}

// At each zoom a cell is 8 x 16 pixels times the zoom, the scroll bars count the cells the
// zoomed view shows, and a click finds the cell under it.
TEST_F(CanvasWidgetTest, EachZoomDrawsTheCellsLargerAndTheClicksFollow) {
  SetCell(1, 0, 0, 4, ' ');
  const QColor white = PaletteColor(ArtPalette, 15);
  const QColor navy = PaletteColor(ArtPalette, 4);
  for (const int zoom : {2, 3, 4, 1}) {
    canvas.SetZoom(zoom);
    ASSERT_EQ(canvas.Zoom(), zoom);
    EXPECT_EQ(canvas.PixelScale(), zoom);
    canvas.horizontalScrollBar()->setValue(0);
    canvas.verticalScrollBar()->setValue(0);
    const QImage image = Grab();
    const int left = 8 * zoom, right = 16 * zoom, bottom = 16 * zoom;
    for (const int y : {0, bottom / 2, bottom - 1}) {
      EXPECT_EQ(image.pixelColor(left - 1, y), white) << zoom << " " << y;
      for (int x = left; x < right; ++x)
        ASSERT_EQ(image.pixelColor(x, y), navy) << zoom << " " << x;
      EXPECT_EQ(image.pixelColor(right, y), white) << zoom << " " << y;
    }
    EXPECT_EQ(image.pixelColor(left, bottom), white) << zoom;
    const int shown_cols = canvas.viewport()->width() / (8 * zoom);
    EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), ArtCols - shown_cols) << zoom;
    EXPECT_EQ(canvas.horizontalScrollBar()->pageStep(), shown_cols) << zoom;
    EXPECT_EQ(canvas.verticalScrollBar()->maximum(),
              ArtRows - canvas.viewport()->height() / (16 * zoom))
        << zoom;

    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {},
                      QPoint(3 * 8 * zoom, 3 * 16 * zoom - 1));
    EXPECT_EQ(model.Cursor(), (CellPos{3, 2})) << zoom;
    model.HideCursor();
  }
}

// Ctrl+E and the menu's Export ask for the Export dialog and type nothing; with Alt (AltGr) or
// without Ctrl the key types.
TEST_F(CanvasWidgetTest, CtrlEAndTheMenuAskForExport) {
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(5, 5));
  int asked = 0;
  QObject::connect(&canvas, &CanvasWidget::ExportAsked, [&] { ++asked; });
  QTest::keyClick(&canvas, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ArtBuffer[5][5], BlankCell);
  EXPECT_EQ(canvas.Action(EditCommand::Export)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
  canvas.Action(EditCommand::Export)->trigger();
  EXPECT_EQ(asked, 2);
  QTest::keyClick(&canvas, Qt::Key_E, Qt::NoModifier);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ArtBuffer[5][5].Ch, U'e');
}

// Ctrl with plus, with = or with minus, on the top row or the keypad, zooms in and out within
// 1x to 4x and types nothing; each new zoom is kept in the settings. The menu offers the same.
TEST_F(CanvasWidgetTest, TheZoomKeysAndMenuEntries) {
  Settings = {};
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(5, 5));
  const struct {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int Zoom;
  } keys[] = {
      {Qt::Key_Minus, Qt::ControlModifier, 1},  // no zoom below 1x
      {Qt::Key_Plus, Qt::ControlModifier, 2},
      {Qt::Key_Equal, Qt::ControlModifier, 3},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 4},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 4},  // no zoom beyond 4x
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 3},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, 3},  // AltGr: no zoom
      {Qt::Key_Minus, Qt::ControlModifier, 2},
  };
  for (const auto& k : keys) {
    QTest::keyClick(&canvas, k.Key, k.Modifiers);
    EXPECT_EQ(canvas.Zoom(), k.Zoom) << k.Key << " " << k.Modifiers;
    EXPECT_EQ(Settings.Zoom, k.Zoom) << k.Key << " " << k.Modifiers;
  }
  EXPECT_EQ(ArtBuffer[5][5], BlankCell);
  EXPECT_EQ(model.Cursor(), (CellPos{5, 5}));
  QTest::keyClick(&canvas, Qt::Key_Equal);  // without Ctrl the key types
  EXPECT_EQ(ArtBuffer[5][5].Ch, U'=');
  EXPECT_EQ(canvas.Zoom(), 2);

  EXPECT_EQ(canvas.Action(EditCommand::ZoomIn)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_EQ(canvas.Action(EditCommand::ZoomOut)->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Minus));
  canvas.Action(EditCommand::ZoomIn)->trigger();
  canvas.Action(EditCommand::ZoomIn)->trigger();
  EXPECT_EQ(canvas.Zoom(), 4);
  EXPECT_EQ(Settings.Zoom, 4);
  canvas.ShowMenu(canvas.mapToGlobal(QPoint(20, 20)), std::nullopt);
  EXPECT_FALSE(canvas.Action(EditCommand::ZoomIn)->isEnabled());
  EXPECT_TRUE(canvas.Action(EditCommand::ZoomOut)->isEnabled());
  canvas.Menu()->hide();
  for (int i = 0; i < 3; ++i) canvas.Action(EditCommand::ZoomOut)->trigger();
  canvas.ShowMenu(canvas.mapToGlobal(QPoint(20, 20)), std::nullopt);
  EXPECT_TRUE(canvas.Action(EditCommand::ZoomIn)->isEnabled());
  EXPECT_FALSE(canvas.Action(EditCommand::ZoomOut)->isEnabled());
  canvas.Menu()->hide();
  EXPECT_EQ(Settings.Zoom, 1);
  Settings = {};
}

TEST(PictureSizeDialogTest, TakesSizesThatAPictureCanHave) {
  PictureSizeDialog dialog;
  dialog.SetSize({160, 200});
  EXPECT_EQ(dialog.Size(), (ArtSize{160, 200}));
  auto* columns = dialog.findChild<QSpinBox*>("sbColumns");
  auto* rows = dialog.findChild<QSpinBox*>("sbRows");
  // The spin boxes are found by object name, and findChild gives null if a name changes.
  ASSERT_TRUE(columns && rows);
  columns->setValue(5000);
  rows->setValue(0);
  // The spin boxes clamp to their range: 5000 columns become MaxArtCols, and 0 rows become 1.
  EXPECT_EQ(dialog.Size(), (ArtSize{MaxArtCols, 1}));
}

// The fields show the picture's information, keep to the record's lengths, and give back what
// was typed with the date the picture had.
TEST(PictureInfoDialogTest, EditsTheFieldsAtTheRecordsLengths) {
  PictureInfoDialog dialog;
  dialog.SetInfo({"Sun", "Ana", "Vantile", "one\ntwo", "19960704"});
  auto* title = dialog.findChild<QLineEdit*>("edTitle");
  auto* author = dialog.findChild<QLineEdit*>("edAuthor");
  auto* group = dialog.findChild<QLineEdit*>("edGroup");
  auto* comments = dialog.findChild<QPlainTextEdit*>("mmComments");
  ASSERT_TRUE(title && author && group && comments);
  EXPECT_EQ(title->text(), "Sun");
  EXPECT_EQ(comments->toPlainText(), "one\ntwo");
  EXPECT_EQ(dialog.Info(), (PictureInfo{"Sun", "Ana", "Vantile", "one\ntwo", "19960704"}));

  title->clear();
  QTest::keyClicks(title, QString(40, 'T'));
  // Qt Test types ASCII only; pasted text is cut to the length as well.
  author->setText(QString::fromUtf8("Ana \u00e9") + QString(30, 'a'));
  group->clear();
  QTest::keyClicks(group, QString(25, 'g'));
  comments->clear();
  QTest::keyClicks(comments, "first");
  QTest::keyClick(comments, Qt::Key_Return);
  QTest::keyClicks(comments, "second");
  const PictureInfo info = dialog.Info();
  EXPECT_EQ(info.Title, std::string(35, 'T'));
  EXPECT_EQ(info.Author, "Ana \xc3\xa9" + std::string(15, 'a'));
  EXPECT_EQ(info.Group, std::string(20, 'g'));
  EXPECT_EQ(info.Comments, "first\nsecond");
  EXPECT_EQ(info.Date, "19960704");
}

// The canvas menu's entry opens the dialog on the picture's information; OK keeps what was
// typed, as no step of undo, and Cancel keeps the old.
TEST_F(CanvasWidgetTest, PictureInformationFromTheMenu) {
  ArtBuffer.Info = {"Sun", "Ana", "", "", ""};
  SetCell(0, 0, 1, 2, 'a');
  model.ForgetHistory();
  for (const bool ok : {false, true}) {
    bool found = false;
    QTimer::singleShot(10, [&] {
      auto* dialog = qobject_cast<PictureInfoDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      found = true;
      EXPECT_EQ(dialog->findChild<QLineEdit*>("edTitle")->text(), "Sun");
      dialog->findChild<QLineEdit*>("edGroup")->setText("Group");
      if (ok) {
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
    MenuAction(QString::fromUtf8("Picture information\u2026"))->trigger();
    EXPECT_TRUE(found);
    EXPECT_EQ(ArtBuffer.Info.Group, ok ? "Group" : "");
  }
  EXPECT_EQ(ArtBuffer.Info, (PictureInfo{"Sun", "Ana", "Group", "", ""}));
  EXPECT_FALSE(model.UndoEnabled());
  // A later change is a step of its cells alone, and its undo keeps the information.
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(1, 0));
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{window.Fore, window.Back, ' '}));
  model.pbUndoClick();
  EXPECT_EQ(ArtBuffer[1][0], BlankCell);
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{1, 2, 'a'}));
  EXPECT_EQ(ArtBuffer.Info.Group, "Group");
}

}  // namespace
}  // namespace vantile
