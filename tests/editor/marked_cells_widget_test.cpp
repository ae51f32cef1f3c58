// SPDX-License-Identifier: GPL-3.0-or-later
// The marked rectangle's keys and canvas menu entries on the canvas widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include "editor/ui/art_clipboard.h"
#include "editor/ui/canvas_widget.h"
#include "render/ui/qt_colors.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/test_glyphs.h"

namespace vantile {
namespace {

// Sends simulated mouse and key events to a live canvas widget and checks the results in the
// shared picture, the model's mark and, for drags, the painted pixels. The widget acts through the
// model, which works on ArtBuffer and takes the picked colours from the fake window. A test first
// sets cells, then marks them with a right drag, since the keys and menu entries tried here act on
// that mark. ArtBuffer outlives a test, so SetUp clears it before each one.
class MarkedCellsWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    // The tests store block and box-drawing characters as code points, so the picture has to be
    // UTF-8 before they set cells.
    MakeUtf8(ArtBuffer);
    model.ForgetHistory();
    // With 8 x 16 pixel cells this leaves room for the farthest cells clicked: the centre of
    // column 40 is at x = 324 and that of row 20 at y = 328.
    canvas.resize(381, 383);
    canvas.show();
    model.HideCursor();
    model.ClearMark();
    // Cells that are cleared or moved away from become spaces in these colours, which is why the
    // tests expect {4, 1, ' '} there.
    window.Fore = 4;
    window.Back = 1;
  }
  void TearDown() override { QTest::mouseRelease(canvas.viewport(), Qt::LeftButton); }

  // Gives the middle of a cell in viewport pixels, less the scroll offset: unscrolled, cell (2, 2)
  // gives (20, 40).
  QPoint At(int col, int row) const {
    return {(col - model.LeftCol()) * 8 + 4, (row - model.TopRow()) * 16 + 8};
  }
  // The move between press and release is what makes this a marking drag; a right click that stays
  // on one cell opens the menu instead.
  void RightDrag(CellPos from, CellPos to) {
    QTest::mousePress(canvas.viewport(), Qt::RightButton, {}, At(from.Col, from.Row));
    QTest::mouseMove(canvas.viewport(), At(to.Col, to.Row));
    QTest::mouseRelease(canvas.viewport(), Qt::RightButton, {}, At(to.Col, to.Row));
  }
  // Opens the canvas menu with a right click on a cell and runs the entry of that text.
  void RunFromMenu(CellPos cell, const QString& text) {
    // The cell need not lie in the mark: a right click elsewhere leaves the mark as it is, and
    // Paste takes this cell as its target.
    QTest::mouseClick(canvas.viewport(), Qt::RightButton, {}, At(cell.Col, cell.Row));
    ASSERT_TRUE(canvas.Menu()->isVisible());
    QAction* found = nullptr;
    for (QAction* action : canvas.Menu()->actions()) {
      if (action->text() == text) found = action;
    }
    ASSERT_TRUE(found) << text.toStdString();
    ASSERT_TRUE(found->isEnabled()) << text.toStdString();
    found->trigger();
    // Triggering the action directly does not close the popup, so it is hidden before the next
    // right click.
    canvas.Menu()->hide();
  }
  // Keys go to the widget itself, while mouse events go to its viewport.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&canvas, key, modifiers);
  }
  // Both end columns are included, and the picture is indexed by column first.
  static std::u32string Row(int row, int from, int to) {
    std::u32string text;
    for (int col = from; col <= to; ++col) text += ArtBuffer[col][row].Ch;
    return text;
  }

  // Declared in this order because the model takes the window and the canvas takes the model;
  // destruction then runs the other way round.
  FakeEditorWindow window;
  CanvasModel model{window};
  CanvasWidget canvas{model, TestGlyphs()};
};

TEST_F(MarkedCellsWidgetTest, TheKeysFlipTurnMoveAndDelete) {
  SetCell(2, 2, 7, 2, U'\u258C');  // ▌
  SetCell(3, 2, 7, 2, U'/');
  RightDrag({2, 2}, {3, 2});
  // A flip swaps the cells' places and mirrors each character too: the slash comes first as a
  // backslash, and the left half block comes last as a right half.
  Key(Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Row(2, 2, 3), U"\\\u2590");
  EXPECT_FALSE(model.Options().MirrorColumns);  // Alt+X's mode stays off
  Key(Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(Row(2, 2, 3), U"/\u2590");
  // A clockwise turn makes the 2 x 1 mark 1 x 2 with its top left corner fixed. The left cell
  // becomes the top one, and (3, 2), no longer covered, is blanked.
  Key(Qt::Key_T, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(model.Marked(), (TGridRect{2, 2, 2, 3}));
  EXPECT_EQ(ArtBuffer[2][2].Ch, U'\\');
  EXPECT_EQ(ArtBuffer[2][3].Ch, U'\u2584');  // ▐ turned
  EXPECT_EQ(ArtBuffer[3][2], (TArtCell{4, 1, ' '}));

  Key(Qt::Key_Right, Qt::AltModifier);
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(model.Marked(), (TGridRect{3, 3, 3, 4}));
  EXPECT_EQ(ArtBuffer[3][3].Ch, U'\\');
  EXPECT_EQ(ArtBuffer[2][2], (TArtCell{4, 1, ' '}));
  Key(Qt::Key_Backspace, Qt::AltModifier);  // Undo takes back one move
  // Undo puts the cells back at rows 2 and 3, but the mark stays where the second move took it.
  EXPECT_EQ(model.Marked(), (TGridRect{3, 3, 3, 4}));
  EXPECT_EQ(ArtBuffer[3][2].Ch, U'\\');

  RightDrag({3, 3}, {3, 4});
  // A new foreground tells the cells that Delete blanks from those blanked earlier with 4.
  window.Fore = 9;
  Key(Qt::Key_Delete);
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{9, 1, ' '}));
  EXPECT_EQ(ArtBuffer[3][4], (TArtCell{9, 1, ' '}));
}

TEST_F(MarkedCellsWidgetTest, TheMenuEntriesWorkOnTheMark) {
  SetCell(5, 5, 7, 2, U'\u250C');  // ┌
  SetCell(6, 5, 7, 2, U'x');
  RightDrag({5, 5}, {6, 5});
  RunFromMenu({20, 20}, "Flip Left-Right");
  EXPECT_EQ(Row(5, 5, 6), U"x\u2510");
  RunFromMenu({20, 20}, "Flip Top-Bottom");
  EXPECT_EQ(Row(5, 5, 6), U"x\u2518");
  RunFromMenu({20, 20}, "Rotate Clockwise");
  EXPECT_EQ(model.Marked(), (TGridRect{5, 5, 5, 6}));
  EXPECT_EQ(ArtBuffer[5][6].Ch, U'\u2514');  // ┘ turned
  RunFromMenu({20, 20}, "Delete");
  EXPECT_EQ(ArtBuffer[5][5], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[5][6], (TArtCell{4, 1, ' '}));
  EXPECT_TRUE(model.Marked());
}

// Shift+Insert right after Copy pastes at the cursor, and the menu's Paste at the cell right
// clicked, not onto the copied cells; a stamp leaves the picture under the clip's background.
TEST_F(MarkedCellsWidgetTest, PastesLandAtTheCursorOrTheRightClickedCell) {
  // Puts the cursor at (10, 8); the right drag that follows does not move it, so the paste lands
  // there.
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(10, 8));
  SetCell(1, 1, 7, 2, U'a');
  // A space on background 2, the same as the other copied cell: a plain paste writes it, a
  // transparent one skips it.
  SetCell(2, 1, 7, 2, U' ');
  RightDrag({1, 1}, {2, 1});
  Key(Qt::Key_Insert, Qt::ControlModifier);
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer[10][8], (TArtCell{7, 2, 'a'}));
  EXPECT_EQ(model.Marked(), (TGridRect{10, 8, 11, 8}));

  RunFromMenu({30, 12}, "Paste");
  EXPECT_EQ(ArtBuffer[30][12], (TArtCell{7, 2, 'a'}));
  EXPECT_EQ(model.Marked(), (TGridRect{30, 12, 31, 12}));

  SetCell(41, 3, 0, 15, U'k');
  RunFromMenu({40, 3}, "Paste Transparent");
  EXPECT_EQ(ArtBuffer[40][3], (TArtCell{7, 2, 'a'}));
  EXPECT_EQ(ArtBuffer[41][3], (TArtCell{0, 15, 'k'}));  // under a space on the clip's background
  SetCell(11, 9, 0, 15, U'm');
  // This cell is outside the mark, now at (40, 3), so the click places the cursor rather than
  // taking hold of marked cells.
  QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, At(10, 9));
  Key(Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ArtBuffer[10][9], (TArtCell{7, 2, 'a'}));
  EXPECT_EQ(ArtBuffer[11][9], (TArtCell{0, 15, 'm'}));
}

// A left drag from inside the mark shows the cells moving while the picture keeps them, and the
// release moves them.
TEST_F(MarkedCellsWidgetTest, ADragMovesTheMarkedCellsOnScreenThenInThePicture) {
  // A space shows nothing but its background, so the pixel in the middle of the cell is enough to
  // recognise it.
  SetCell(3, 3, 0, 12, U' ');  // a blue cell
  RightDrag({3, 3}, {4, 3});
  const QColor blue = PaletteColor(ArtPalette, 12);
  const QColor picked = PaletteColor(ArtPalette, 1);
  QTest::mousePress(canvas.viewport(), Qt::LeftButton, {}, At(3, 3));
  // Held at (3, 3) and taken to (8, 6), the mark shifts by 5 columns and 3 rows, so its second
  // cell goes from (4, 3) to (9, 6).
  QTest::mouseMove(canvas.viewport(), At(8, 6));
  QApplication::processEvents();
  QImage image = canvas.viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(8 * 8 + 4, 6 * 16 + 8), blue);
  EXPECT_EQ(image.pixelColor(3 * 8 + 4, 3 * 16 + 8), picked);  // what it leaves
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{0, 12, ' '}));
  QTest::mouseRelease(canvas.viewport(), Qt::LeftButton, {}, At(8, 6));
  EXPECT_EQ(ArtBuffer[8][6], (TArtCell{0, 12, ' '}));
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(model.Marked(), (TGridRect{8, 6, 9, 6}));
  // The same two pixels are checked again, as the screen must look the same once the picture
  // itself holds the move.
  QApplication::processEvents();
  image = canvas.viewport()->grab().toImage();
  EXPECT_EQ(image.pixelColor(8 * 8 + 4, 6 * 16 + 8), blue);
  EXPECT_EQ(image.pixelColor(3 * 8 + 4, 3 * 16 + 8), picked);
}

}  // namespace
}  // namespace vantile
