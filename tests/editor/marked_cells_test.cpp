// SPDX-License-Identifier: GPL-3.0-or-later
// The marked rectangle's operations on the canvas: moving, flipping, turning, stamping, deleting,
// and where a paste lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/canvas_model.h"
#include "model/code_page.h"
#include "tests/fakes/fake_editor_window.h"

namespace vantile {
namespace {

constexpr ShiftState AltHeld{.Alt = true};

class MarkedCellsTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    MakeUtf8(ArtBuffer);
    canvas.SetViewportSize(640, 800);
    canvas.ClearMark();
    canvas.HideCursor();
    canvas.ForgetHistory();
    window.Fore = 4;
    window.Back = 1;
  }

  // Rows of characters from a cell on, each coloured 7 on 2, where Undo stops.
  void Draw(CellPos at, const std::vector<std::u32string>& rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t col = 0; col < rows[row].size(); ++col) {
        SetCell(at.Col + static_cast<int>(col), at.Row + static_cast<int>(row), 7, 2,
                rows[row][col]);
      }
    }
    canvas.ForgetHistory();
  }
  static std::vector<std::u32string> Rows(const TGridRect& rect) {
    std::vector<std::u32string> rows;
    for (int row = rect.Top; row <= rect.Bottom; ++row) {
      rows.emplace_back();
      for (int col = rect.Left; col <= rect.Right; ++col) rows.back() += ArtBuffer[col][row].Ch;
    }
    return rows;
  }
  // Marks a rectangle with the right button, as a person does.
  void Mark(const TGridRect& rect) {
    canvas.PointerPressed(MouseButton::Right, {}, XOf(rect.Left), YOf(rect.Top));
    canvas.PointerMoved({}, XOf(rect.Right), YOf(rect.Bottom));
    canvas.PointerReleased(MouseButton::Right, {}, XOf(rect.Right), YOf(rect.Bottom));
    canvas.TakeMenuRequest();
    ASSERT_EQ(canvas.Marked(), rect);
  }
  static int XOf(int col) { return col * 8 + 4; }
  static int YOf(int row) { return row * 16 + 8; }
  // The step just made is one: Undo takes the picture back to before it, and no step is left.
  void ExpectOneStepBackTo(const TArtPicture& before) {
    EXPECT_TRUE(canvas.UndoEnabled());
    canvas.pbUndoClick();
    EXPECT_TRUE(ArtBuffer == before);
    EXPECT_FALSE(canvas.UndoEnabled());
  }

  FakeEditorWindow window;
  CanvasModel canvas{window};
};

TEST_F(MarkedCellsTest, FlipsMirrorTheCellsInPlace) {
  Draw({3, 2}, {U"\u258C/(", U"\u250C\u2500x"});  // ▌/(  ┌─x
  Mark({3, 2, 5, 3});
  const TArtPicture before = ArtBuffer;
  canvas.FlipMarked({.Columns = true});
  EXPECT_EQ(Rows({3, 2, 5, 3}), (std::vector<std::u32string>{U")\\\u2590", U"x\u2500\u2510"}));
  EXPECT_EQ(canvas.Marked(), (TGridRect{3, 2, 5, 3}));
  EXPECT_EQ(ArtBuffer[2][2], BlankCell);  // nothing beside it changes
  EXPECT_EQ(ArtBuffer[6][3], BlankCell);
  canvas.FlipMarked({.Columns = true});
  EXPECT_TRUE(ArtBuffer == before);
  canvas.FlipMarked({.Rows = true});
  EXPECT_EQ(Rows({3, 2, 5, 3}), (std::vector<std::u32string>{U"\u2514\u2500x", U"\u258C\\("}));

  canvas.ForgetHistory();
  const TArtPicture flipped = ArtBuffer;
  canvas.FlipMarked({.Rows = true});
  ExpectOneStepBackTo(flipped);
}

TEST_F(MarkedCellsTest, AFlipKeepsAPictureOfBytesUnlessACharacterNeedsUtf8) {
  ClearArt();
  SetCell(0, 0, 0, 15, '/');
  SetCell(1, 0, 0, 15, '<');
  Mark({0, 0, 1, 0});
  canvas.FlipMarked({.Columns = true});
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'>');
  EXPECT_EQ(ArtBuffer[1][0].Ch, U'\\');

  SetCell(1, 0, 0, 15, 0xAC);  // ¬, whose mirror image ⌐ has no byte
  canvas.FlipMarked({.Columns = true});
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[0][0].Ch, U'\u2310');
  EXPECT_EQ(ArtBuffer[1][0].Ch, U'<');
}

// A quarter turn clockwise about the top-left corner: the shape turns, what it no longer covers
// is blanked in the picked colours, and four turns give the cells back.
TEST_F(MarkedCellsTest, ATurnTurnsTheShapeAboutItsTopLeftCorner) {
  Draw({2, 1}, {U"ab\u258C", U"cd\u2580"});
  Mark({2, 1, 4, 2});
  const TArtPicture before = ArtBuffer;
  canvas.TurnMarked();
  EXPECT_EQ(canvas.Marked(), (TGridRect{2, 1, 3, 3}));
  EXPECT_EQ(Rows({2, 1, 3, 3}), (std::vector<std::u32string>{U"ca", U"db", U"\u2590\u2580"}));
  EXPECT_EQ(ArtBuffer[4][1], (TArtCell{4, 1, ' '}));  // no longer covered
  EXPECT_EQ(ArtBuffer[4][2], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[2][1], (TArtCell{7, 2, 'c'}));
  ExpectOneStepBackTo(before);

  Draw({10, 10}, {U"\u250C\u2500\u2510", U"\u2502x\u2502", U"\u2514\u2500\u2518"});
  SetCell(11, 10, 7, 2, U'\u2564');  // ╤
  canvas.ForgetHistory();
  Mark({10, 10, 12, 12});
  const std::vector<std::u32string> square = Rows({10, 10, 12, 12});
  canvas.TurnMarked();
  EXPECT_EQ(Rows({10, 10, 12, 12}),
            (std::vector<std::u32string>{U"\u250C\u2500\u2510", U"\u2502x\u2562",
                                         U"\u2514\u2500\u2518"}));
  for (int turn = 0; turn < 3; ++turn) canvas.TurnMarked();
  EXPECT_EQ(Rows({10, 10, 12, 12}), square);
}

TEST_F(MarkedCellsTest, ATurnThatWouldLeaveThePictureMovesBackInside) {
  const int last_row = ArtBuffer.Rows() - 1;
  Draw({5, last_row}, {U"abc"});
  Mark({5, last_row, 7, last_row});
  canvas.TurnMarked();
  EXPECT_EQ(canvas.Marked(), (TGridRect{5, last_row - 2, 5, last_row}));
  EXPECT_EQ(Rows({5, last_row - 2, 5, last_row}), (std::vector<std::u32string>{U"a", U"b", U"c"}));
  EXPECT_EQ(ArtBuffer[6][last_row], (TArtCell{4, 1, ' '}));

  // A shape taller than the picture once turned loses what runs past the bottom.
  canvas.MarkAll();
  SetCell(ArtBuffer.Cols() - 1, 0, 7, 2, 'z');  // would go to row 79: gone
  SetCell(0, ArtBuffer.Rows() - 1, 7, 2, 'q');  // ends up at the top-left
  canvas.TurnMarked();
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, ArtBuffer.Rows() - 1, ArtBuffer.Rows() - 1}));
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{7, 2, 'q'}));
  EXPECT_EQ(ArtBuffer[ArtBuffer.Rows()][0], (TArtCell{4, 1, ' '}));
}

// Alt with an arrow moves the marked cells a cell at a time, as one step each, blanking what they
// leave; at the picture's edge they stop. Ctrl with an arrow still moves the view.
TEST_F(MarkedCellsTest, AltArrowsMoveTheMarkedCells) {
  Draw({0, 3}, {U"ab", U"cd"});
  Mark({0, 3, 1, 4});
  const TArtPicture before = ArtBuffer;
  canvas.KeyPressed(Key::Left, AltHeld, std::nullopt);
  EXPECT_TRUE(ArtBuffer == before);  // already at the left edge
  EXPECT_FALSE(canvas.UndoEnabled());

  canvas.KeyPressed(Key::Right, AltHeld, std::nullopt);
  EXPECT_EQ(canvas.Marked(), (TGridRect{1, 3, 2, 4}));
  EXPECT_EQ(Rows({0, 3, 2, 4}), (std::vector<std::u32string>{U" ab", U" cd"}));
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);  // the cursor stays where it was
  ExpectOneStepBackTo(before);

  Mark({0, 3, 1, 4});
  canvas.KeyPressed(Key::Down, AltHeld, std::nullopt);
  canvas.KeyPressed(Key::Down, AltHeld, std::nullopt);
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 5, 1, 6}));
  EXPECT_EQ(Rows({0, 5, 1, 6}), (std::vector<std::u32string>{U"ab", U"cd"}));
  canvas.pbUndoClick();
  EXPECT_EQ(Rows({0, 4, 1, 5}), (std::vector<std::u32string>{U"ab", U"cd"}));  // one move back

  canvas.SetViewportSize(364, 388);
  canvas.ScrollTo(0, 0);
  canvas.PointerPressed(MouseButton::Left, {}, XOf(10), YOf(10));
  canvas.PointerReleased(MouseButton::Left, {}, XOf(10), YOf(10));
  Mark({0, 4, 1, 5});
  const TGridRect marked = *canvas.Marked();
  canvas.KeyPressed(Key::Down, {.Ctrl = true}, std::nullopt);
  EXPECT_EQ(canvas.TopRow(), 1);  // the view, as without a marked rectangle
  EXPECT_EQ(canvas.Marked(), marked);
}

// A left drag that starts inside the marked rectangle moves its cells: they show where the pointer
// takes them while the picture stays, and the release moves them as one step.
TEST_F(MarkedCellsTest, ADragInsideTheMarkMovesItsCells) {
  Draw({4, 4}, {U"ab", U"cd"});
  Mark({4, 4, 5, 5});
  const TArtPicture before = ArtBuffer;
  canvas.PointerPressed(MouseButton::Left, {}, XOf(5), YOf(5));
  EXPECT_TRUE(canvas.MovingMarked());
  canvas.PointerMoved({}, XOf(8), YOf(7));
  EXPECT_TRUE(ArtBuffer == before);
  EXPECT_EQ(canvas.Marked(), (TGridRect{7, 6, 8, 7}));
  EXPECT_EQ(canvas.CellShown({7, 6}).Cell, (TArtCell{7, 2, 'a'}));
  EXPECT_EQ(canvas.CellShown({4, 4}).Cell, (TArtCell{4, 1, ' '}));  // what it leaves
  canvas.PointerReleased(MouseButton::Left, {}, XOf(8), YOf(7));
  EXPECT_FALSE(canvas.MovingMarked());
  EXPECT_EQ(Rows({7, 6, 8, 7}), (std::vector<std::u32string>{U"ab", U"cd"}));
  EXPECT_EQ(ArtBuffer[4][4], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(canvas.Marked(), (TGridRect{7, 6, 8, 7}));
  ExpectOneStepBackTo(before);
}

TEST_F(MarkedCellsTest, ADragStopsAtTheEdgeAndEscapeOrAClickMovesNothing) {
  Draw({4, 4}, {U"ab", U"cd"});
  Mark({4, 4, 5, 5});
  const TArtPicture before = ArtBuffer;
  canvas.PointerPressed(MouseButton::Left, {}, XOf(4), YOf(4));
  canvas.PointerMoved({}, XOf(0), YOf(0));
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, 1, 1}));
  canvas.PointerMoved({}, -50, -50);  // past the edge of the view: as far as it goes
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, 1, 1}));
  canvas.KeyPressed(Key::Other, {}, U'\x1B');
  EXPECT_FALSE(canvas.MovingMarked());
  EXPECT_EQ(canvas.Marked(), (TGridRect{4, 4, 5, 5}));
  canvas.PointerReleased(MouseButton::Left, {}, -50, -50);
  EXPECT_TRUE(ArtBuffer == before);
  EXPECT_EQ(ArtBuffer[0][0], BlankCell);  // Escape typed nothing

  // A click inside the mark is a click: the mark goes, the cursor comes, nothing is painted.
  canvas.PointerPressed(MouseButton::Left, {}, XOf(5), YOf(4));
  canvas.PointerReleased(MouseButton::Left, {}, XOf(5), YOf(4));
  EXPECT_FALSE(canvas.Marked());
  EXPECT_EQ(canvas.Cursor(), (CellPos{5, 4}));
  EXPECT_TRUE(ArtBuffer == before);
  EXPECT_FALSE(canvas.UndoEnabled());
}

// Past the edge of the view a drag of the marked cells scrolls it on, as a drag that selects does,
// and Alt with an arrow keeps the edge it moves towards in view.
TEST_F(MarkedCellsTest, TheViewFollowsTheMovedCells) {
  canvas.SetViewportSize(364, 388);  // 45 columns and 24 rows shown whole
  canvas.ScrollTo(0, 0);
  Draw({43, 2}, {U"ab"});
  Mark({43, 2, 44, 2});
  canvas.PointerPressed(MouseButton::Left, {}, XOf(43), YOf(2));
  canvas.PointerMoved({}, 380, YOf(2));
  EXPECT_EQ(canvas.Marked(), (TGridRect{44, 2, 45, 2}));  // to 44, the last column shown whole
  ASSERT_TRUE(canvas.AutoScrolling());
  canvas.AutoScrollTick();
  canvas.AutoScrollTick();
  EXPECT_EQ(canvas.LeftCol(), 2);
  EXPECT_EQ(canvas.Marked(), (TGridRect{46, 2, 47, 2}));
  canvas.PointerReleased(MouseButton::Left, {}, 380, YOf(2));
  EXPECT_FALSE(canvas.AutoScrolling());
  EXPECT_EQ(Rows({46, 2, 47, 2}), (std::vector<std::u32string>{U"ab"}));

  for (int step = 0; step < 10; ++step) canvas.KeyPressed(Key::Right, AltHeld, std::nullopt);
  EXPECT_EQ(canvas.Marked(), (TGridRect{56, 2, 57, 2}));
  EXPECT_EQ(canvas.LeftCol() + canvas.FullyVisibleCols() - 1, 57);
}

TEST_F(MarkedCellsTest, DeleteBlanksTheMarkInThePickedColours) {
  Draw({ArtBuffer.Cols() - 2, 0}, {U"ab"});
  Mark({ArtBuffer.Cols() - 2, 0, ArtBuffer.Cols() - 1, 0});
  const TArtPicture before = ArtBuffer;
  canvas.CutMarked();
  EXPECT_EQ(ArtBuffer[ArtBuffer.Cols() - 1][0], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[ArtBuffer.Cols() - 2][0], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[ArtBuffer.Cols() - 3][0], BlankCell);
  ExpectOneStepBackTo(before);
}

// A stamp writes the clip but where it holds a space on its most common background: there the
// picture's cells stay. Cut off at the picture's edge, as any paste.
TEST_F(MarkedCellsTest, AStampLeavesThePictureUnderTheClipsBackground) {
  ArtClip clip;
  clip.Cols = 3;
  clip.Rows = 2;
  clip.Encoding = TextEncoding::Utf8;
  clip.Cells = {{0, 9, ' '}, {3, 9, 'x'}, {0, 9, ' '},  // background 9 is the common one
                {0, 5, ' '}, {0, 9, ' '}, {0, 9, ' '}};
  EXPECT_EQ(CommonBackground(clip), 9);
  Draw({10, 10}, {U"pqr", U"stu"});
  const TArtPicture before = ArtBuffer;
  canvas.Paste(clip, CellPos{10, 10}, PasteMode::Transparent);
  EXPECT_EQ(ArtBuffer[10][10], (TArtCell{7, 2, 'p'}));
  EXPECT_EQ(ArtBuffer[11][10], (TArtCell{3, 9, 'x'}));
  EXPECT_EQ(ArtBuffer[12][10], (TArtCell{7, 2, 'r'}));
  EXPECT_EQ(ArtBuffer[10][11], (TArtCell{0, 5, ' '}));  // a space on another background
  EXPECT_EQ(ArtBuffer[11][11], (TArtCell{7, 2, 't'}));
  EXPECT_EQ(canvas.Marked(), (TGridRect{10, 10, 12, 11}));
  ExpectOneStepBackTo(before);

  const int right = ArtBuffer.Cols() - 1;
  canvas.Paste(clip, CellPos{right - 1, 0}, PasteMode::Transparent);
  EXPECT_EQ(ArtBuffer[right][0], (TArtCell{3, 9, 'x'}));
  EXPECT_EQ(ArtBuffer[right - 1][1], (TArtCell{0, 5, ' '}));
  EXPECT_EQ(canvas.Marked(), (TGridRect{right - 1, 0, right, 1}));

  // Opaque, the same clip writes every cell.
  canvas.Paste(clip, CellPos{10, 10});
  EXPECT_EQ(ArtBuffer[10][10], (TArtCell{0, 9, ' '}));
}

// Where a paste lands: the cell given (the menu's right click), else the cursor, else while the
// cursor is hidden the marked rectangle's corner, else the picture's top-left. The pasted cells
// are marked, and a drag then moves them on.
TEST_F(MarkedCellsTest, WhereAPasteLands) {
  Draw({2, 2}, {U"ab"});
  Mark({2, 2, 3, 2});
  const ArtClip clip = canvas.CopyMarked();
  canvas.Paste(clip);  // the cursor is hidden: onto the copied cells
  EXPECT_EQ(canvas.Marked(), (TGridRect{2, 2, 3, 2}));

  canvas.PointerPressed(MouseButton::Left, {}, XOf(20), YOf(5));
  canvas.PointerReleased(MouseButton::Left, {}, XOf(20), YOf(5));
  Mark({2, 2, 3, 2});
  canvas.Paste(clip);  // right after Copy: at the cursor
  EXPECT_EQ(canvas.Marked(), (TGridRect{20, 5, 21, 5}));
  EXPECT_EQ(Rows({20, 5, 21, 5}), (std::vector<std::u32string>{U"ab"}));

  canvas.Paste(clip, CellPos{30, 7});
  EXPECT_EQ(canvas.Marked(), (TGridRect{30, 7, 31, 7}));
  EXPECT_EQ(canvas.Cursor(), (CellPos{20, 5}));

  canvas.PointerPressed(MouseButton::Left, {}, XOf(30), YOf(7));
  canvas.PointerMoved({}, XOf(30), YOf(9));
  canvas.PointerReleased(MouseButton::Left, {}, XOf(30), YOf(9));
  EXPECT_EQ(Rows({30, 9, 31, 9}), (std::vector<std::u32string>{U"ab"}));
  EXPECT_EQ(ArtBuffer[30][7], (TArtCell{4, 1, ' '}));

  canvas.HideCursor();
  canvas.ClearMark();
  canvas.Paste(clip);
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, 1, 0}));
}

// Alt+Shift with X, Y and T; Delete and Ctrl+Shift+Insert are in the canvas model's key table.
TEST(MarkedKeysTest, AltShiftLettersFlipAndTurn) {
  const ShiftState alt_shift{.Shift = true, .Alt = true};
  EXPECT_EQ(CommandForLetter(U'X', alt_shift), EditCommand::FlipColumns);
  EXPECT_EQ(CommandForLetter(U'y', alt_shift), EditCommand::FlipRows);
  EXPECT_EQ(CommandForLetter(U'T', alt_shift), EditCommand::Turn);
  EXPECT_EQ(CommandForLetter(U'X', {.Alt = true}), std::nullopt);  // the mirror mode's key
  EXPECT_EQ(CommandForLetter(U'T', {.Shift = true, .Ctrl = true, .Alt = true}), std::nullopt);
  EXPECT_EQ(CommandForLetter(U'R', alt_shift), std::nullopt);  // the filled rectangle's
  EXPECT_FALSE(ToolChoiceForKey(U'X', alt_shift));
  EXPECT_FALSE(ToolChoiceForKey(U'T', alt_shift));
}

}  // namespace
}  // namespace vantile
