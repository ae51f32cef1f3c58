// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/canvas_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/tools/brush_tool.h"
#include "model/code_page.h"
#include "tests/fakes/fake_editor_window.h"
#include "tests/fakes/fake_tool.h"

namespace vantile {
namespace {

// A cell area of 364 x 388 pixels: 45 columns and 24 rows shown whole, a 46th and 25th in part.
constexpr int ViewWidth = 364;
constexpr int ViewHeight = 388;

constexpr ShiftState None{};
constexpr ShiftState CtrlHeld{.Ctrl = true};

class CanvasModelTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    canvas.ForgetHistory();
    canvas.SetViewportSize(ViewWidth, ViewHeight);
    canvas.TakeRedraw();
  }

  // Pointer position of the middle of a cell that the view shows, at the view's zoom.
  int XOf(int col) const {
    const int width = canvas.View().CellPixelWidth();
    return (col - canvas.LeftCol()) * width + width / 2;
  }
  int YOf(int row) const {
    const int height = canvas.View().CellPixelHeight();
    return (row - canvas.TopRow()) * height + height / 2;
  }

  void Press(int x, int y, MouseButton button = MouseButton::Left, ShiftState shift = {}) {
    canvas.PointerPressed(button, shift, x, y);
  }
  void Move(int x, int y) { canvas.PointerMoved(None, x, y); }
  void Release(int x, int y, MouseButton button = MouseButton::Left) {
    canvas.PointerReleased(button, None, x, y);
  }
  void Click(int col, int row) {
    Press(XOf(col), YOf(row));
    Release(XOf(col), YOf(row));
  }
  void Key(vantile::Key key, ShiftState shift = {}) { canvas.KeyPressed(key, shift, std::nullopt); }
  // A key for each byte of text, giving the byte's Windows-1252 character.
  void Type(const std::string& text) {
    for (const char ch : text) {
      canvas.KeyPressed(Key::Other, None, ByteToCodePoint(static_cast<uint8_t>(ch)));
    }
  }
  // Puts the cursor on a cell by events: the view scrolled to show it, then a click.
  void PlaceCursor(CellPos cell, int left_col = 0, int top_row = 0) {
    canvas.ScrollTo(left_col, top_row);
    ASSERT_EQ(canvas.LeftCol(), left_col);
    ASSERT_EQ(canvas.TopRow(), top_row);
    Click(cell.Col, cell.Row);
    ASSERT_EQ(canvas.Cursor(), cell);
    canvas.TakeRedraw();
  }
  std::string RowText(int row, int from, int to) const {
    std::string text;
    for (int col = from; col <= to; ++col) text += static_cast<char>(ArtBuffer[col][row].Ch);
    return text;
  }

  FakeEditorWindow window;
  CanvasModel canvas{window};
};

TEST_F(CanvasModelTest, ViewGeometry) {
  EXPECT_EQ(canvas.FullyVisibleCols(), 45);
  EXPECT_EQ(canvas.View().VisibleCols(), 46);
  EXPECT_EQ(canvas.FullyVisibleRows(), 24);
  EXPECT_EQ(canvas.View().VisibleRows(), 25);
  canvas.ScrollTo(1000, 1000);  // never beyond the picture: the last column and row shown whole
  EXPECT_EQ(canvas.LeftCol(), 35);
  EXPECT_EQ(canvas.TopRow(), 26);
  EXPECT_EQ(canvas.View().VisibleCols(), 45);
  canvas.ScrollTo(-5, -5);
  EXPECT_EQ(canvas.LeftCol(), 0);
  EXPECT_EQ(canvas.TopRow(), 0);
}

TEST_F(CanvasModelTest, PointerPositionToCell) {
  const struct {
    int Left, Top, X, Y;
    std::optional<CellPos> Cell;
  } cases[] = {
      {0, 0, 0, 0, CellPos{0, 0}},         {0, 0, 7, 15, CellPos{0, 0}},
      {0, 0, 8, 16, CellPos{1, 1}},        {0, 0, -1, 0, std::nullopt},
      {0, 0, 0, -1, std::nullopt},         {0, 0, 639, 799, CellPos{79, 49}},
      {0, 0, 640, 0, std::nullopt},        {0, 0, 0, 800, std::nullopt},
      {0, 0, 400, 0, CellPos{50, 0}},  // beyond the view, inside the picture
      {10, 5, 0, 0, CellPos{10, 5}},       {10, 5, 400, 600, CellPos{60, 42}},
      {35, 26, 359, 383, CellPos{79, 49}}, {35, 26, 360, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    canvas.ScrollTo(c.Left, c.Top);
    EXPECT_EQ(canvas.CellAt(c.X, c.Y), c.Cell)
        << c.Left << "," << c.Top << " " << c.X << "," << c.Y;
  }
}

TEST_F(CanvasModelTest, ClickWithoutMovingPaintsNothingAndLeavesNoStep) {
  SetCell(3, 3, 9, 2, 'k');
  canvas.ForgetHistory();
  window.Fore = 4;
  Press(XOf(3), YOf(3));
  EXPECT_TRUE(canvas.Painting());
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{9, 2, 'k'}));
  Release(XOf(3), YOf(3));
  EXPECT_FALSE(canvas.Painting());
  EXPECT_EQ(canvas.Cursor(), (CellPos{3, 3}));
  EXPECT_FALSE(window.UndoEnabled);
  EXPECT_FALSE(canvas.UndoEnabled());
}

TEST_F(CanvasModelTest, StrokeRecoloursCellsAndKeepsTheirCharacters) {
  PlaceCursor({2, 4});
  Type("Hello");
  window.Fore = 9;
  window.Back = 1;
  Press(XOf(0), YOf(4));
  for (int col = 0; col <= 8; ++col) Move(XOf(col), YOf(4));
  Release(XOf(8), YOf(4));
  EXPECT_EQ(RowText(4, 0, 8), "  Hello  ");
  for (int col = 0; col <= 8; ++col) {
    EXPECT_EQ(ArtBuffer[col][4].Fore, 9) << col;
    EXPECT_EQ(ArtBuffer[col][4].Back, 1) << col;
  }
  EXPECT_EQ(ArtBuffer[9][4], BlankCell);
  EXPECT_EQ(ArtBuffer[0][3], BlankCell);
}

// Fast strokes come as pointer jumps: every cell of the straight line between two pointer cells
// is painted, from the pressed cell on, and no cell beside it.
TEST_F(CanvasModelTest, AStrokePaintsTheWholeLineBetweenPointerJumps) {
  const struct {
    CellPos Pressed;
    std::vector<CellPos> Jumps;
    std::vector<CellPos> Painted;
  } cases[] = {
      {{10, 12}, {{20, 12}}, CellLine({10, 12}, {20, 12})},
      {{20, 12}, {{10, 12}}, CellLine({10, 12}, {20, 12})},
      {{5, 2}, {{5, 9}, {5, 3}}, CellLine({5, 2}, {5, 9})},
      {{0, 0}, {{6, 3}}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
      {{8, 9}, {{2, 1}}, CellLine({8, 9}, {2, 1})},
      {{3, 3}, {{6, 6}, {9, 3}}, {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 5}, {8, 4}, {9, 3}}},
  };
  for (const auto& c : cases) {
    ClearArt();
    window.Fore = 9;
    Press(XOf(c.Pressed.Col), YOf(c.Pressed.Row));
    for (const CellPos jump : c.Jumps) Move(XOf(jump.Col), YOf(jump.Row));
    Release(XOf(c.Jumps.back().Col), YOf(c.Jumps.back().Row));
    for (int col = 0; col < 30; ++col) {
      for (int row = 0; row < 20; ++row) {
        const bool on_line =
            std::find(c.Painted.begin(), c.Painted.end(), CellPos{col, row}) != c.Painted.end();
        EXPECT_EQ(ArtBuffer[col][row].Fore == 9, on_line)
            << "(" << col << "," << row << ") from (" << c.Pressed.Col << "," << c.Pressed.Row
            << ")";
      }
    }
  }
}

TEST(CellLineTest, TakesOneCellForEachStepAlongTheLongerAxis) {
  EXPECT_EQ(CellLine({4, 4}, {4, 4}), (std::vector<CellPos>{{4, 4}}));
  for (const CellPos to : {CellPos{7, 2}, CellPos{-5, 1}, CellPos{2, -9}, CellPos{-3, -3}}) {
    const std::vector<CellPos> line = CellLine({0, 0}, to);
    ASSERT_EQ(line.size(), static_cast<size_t>(std::max(std::abs(to.Col), std::abs(to.Row)) + 1));
    EXPECT_EQ(line.front(), (CellPos{0, 0}));
    EXPECT_EQ(line.back(), to);
    for (size_t i = 1; i < line.size(); ++i) {
      EXPECT_LE(std::abs(line[i].Col - line[i - 1].Col), 1);
      EXPECT_LE(std::abs(line[i].Row - line[i - 1].Row), 1);
    }
  }
}

TEST_F(CanvasModelTest, DragPastTheViewPaintsUpToTheLastColumn) {
  window.Fore = 2;
  Press(XOf(0), YOf(6));
  for (int x = 0; x <= 760; x += 4) Move(x, YOf(6));
  Release(760, YOf(6));
  // The cursor followed onto the column past those shown whole and scrolled the view.
  EXPECT_GT(canvas.LeftCol(), 0);
  for (int col = 46; col <= 79; ++col) EXPECT_EQ(ArtBuffer[col][6].Fore, 2) << col;
  EXPECT_EQ(ArtBuffer[0][6].Fore, 2);
  for (int col = 0; col < ArtCols; ++col) {
    EXPECT_EQ(ArtBuffer[col][5], BlankCell) << col;
    EXPECT_EQ(ArtBuffer[col][7], BlankCell) << col;
  }
}

TEST_F(CanvasModelTest, MovesPaintOnlyWhilePainting) {
  Move(XOf(1), YOf(1));
  Press(XOf(2), YOf(2), MouseButton::Right);
  Move(XOf(3), YOf(2));
  Release(XOf(3), YOf(2), MouseButton::Right);
  window.Fore = 5;
  EXPECT_FALSE(window.UndoEnabled);
  EXPECT_EQ(ArtBuffer[1][1], BlankCell);
  EXPECT_EQ(ArtBuffer[3][2], BlankCell);
}

TEST_F(CanvasModelTest, ReleasingAnyButtonEndsTheStroke) {
  window.Fore = 3;
  Press(XOf(1), YOf(1));
  Move(XOf(2), YOf(1));
  Press(XOf(2), YOf(1), MouseButton::Right);
  Release(XOf(2), YOf(1), MouseButton::Right);
  EXPECT_FALSE(canvas.Painting());
  EXPECT_TRUE(canvas.HoldsPointer());  // the left button is still down
  Move(XOf(3), YOf(1));
  EXPECT_EQ(ArtBuffer[2][1].Fore, 3);
  EXPECT_EQ(ArtBuffer[3][1], BlankCell);
  EXPECT_EQ(canvas.Cursor(), (CellPos{3, 1}));  // the cursor still follows the left drag
  Release(XOf(3), YOf(1));
  EXPECT_FALSE(canvas.HoldsPointer());
}

TEST_F(CanvasModelTest, AnyPressFocusesTheCanvas) {
  for (MouseButton button : {MouseButton::Right, MouseButton::Middle, MouseButton::Left}) {
    canvas.FocusChanged(false);
    Press(XOf(4), YOf(4), button);
    EXPECT_TRUE(canvas.Focused());
    Release(XOf(4), YOf(4), button);
  }
}

TEST_F(CanvasModelTest, OnlyTheLeftButtonMovesTheCursorAndHoldsThePointer) {
  PlaceCursor({1, 1});
  Press(XOf(6), YOf(6), MouseButton::Right);
  EXPECT_EQ(canvas.Cursor(), (CellPos{1, 1}));
  EXPECT_FALSE(canvas.HoldsPointer());
  Release(XOf(6), YOf(6), MouseButton::Right);
}

TEST_F(CanvasModelTest, PressOnAPartlyVisibleCellScrollsItIntoView) {
  Press(XOf(45), YOf(24));
  EXPECT_EQ(canvas.Cursor(), (CellPos{45, 24}));
  EXPECT_EQ(canvas.LeftCol(), 1);
  EXPECT_EQ(canvas.TopRow(), 1);
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
}

TEST_F(CanvasModelTest, CursorFollowsADragAtMostOneCellBeyondTheView) {
  Press(XOf(2), YOf(2));
  Move(XOf(10), YOf(5));
  EXPECT_EQ(canvas.Cursor(), (CellPos{10, 5}));
  Move(46 * CellWidth + 2, YOf(5));  // two columns past those shown whole: no cursor move
  EXPECT_EQ(canvas.Cursor(), (CellPos{10, 5}));
  EXPECT_EQ(canvas.LeftCol(), 0);
  Move(45 * CellWidth + 2, YOf(5));  // the partly visible column: followed and scrolled whole
  EXPECT_EQ(canvas.Cursor(), (CellPos{45, 5}));
  EXPECT_EQ(canvas.LeftCol(), 1);
  Release(45 * CellWidth + 2, YOf(5));
  Move(XOf(3), YOf(3));
  EXPECT_EQ(canvas.Cursor(), (CellPos{45, 5}));  // no following after the release
}

TEST_F(CanvasModelTest, SecondPressOfADoubleClickMovesNoCursor) {
  PlaceCursor({5, 5});
  window.Fore = 7;
  Press(XOf(9), YOf(9), MouseButton::Left, ShiftState{.Double = true});
  EXPECT_EQ(canvas.Cursor(), (CellPos{5, 5}));
  EXPECT_TRUE(canvas.HoldsPointer());
  EXPECT_TRUE(canvas.Painting());
  Move(XOf(12), YOf(9));
  EXPECT_EQ(canvas.Cursor(), (CellPos{5, 5}));
  EXPECT_EQ(ArtBuffer[12][9].Fore, 7);  // the stroke still paints
  EXPECT_TRUE(window.UndoEnabled);
  Move(-20, YOf(9));
  EXPECT_FALSE(canvas.AutoScrolling());
}

TEST_F(CanvasModelTest, AutoScrollMovesTheCursorOneCellPerTickWithoutPainting) {
  PlaceCursor({12, 5}, 10, 0);
  window.Fore = 6;
  Press(XOf(12), YOf(5));
  Move(-5, YOf(5));  // left of the cell area: maps to no cell, paints nothing
  ASSERT_TRUE(canvas.AutoScrolling());
  canvas.AutoScrollTick();
  EXPECT_EQ(canvas.Cursor(), (CellPos{11, 5}));
  canvas.AutoScrollTick();
  canvas.AutoScrollTick();
  EXPECT_EQ(canvas.Cursor(), (CellPos{9, 5}));
  EXPECT_EQ(canvas.LeftCol(), 9);
  for (int col = 9; col <= 12; ++col) EXPECT_EQ(ArtBuffer[col][5], BlankCell) << col;

  Move(ViewWidth + 3, ViewHeight + 40);  // beyond the right and the bottom edges at once
  canvas.AutoScrollTick();
  EXPECT_EQ(canvas.Cursor(), (CellPos{10, 6}));
  for (int i = 0; i < 100; ++i) canvas.AutoScrollTick();
  EXPECT_EQ(canvas.Cursor(), (CellPos{79, 49}));  // as far as the picture allows
  EXPECT_EQ(canvas.LeftCol(), 35);
  EXPECT_EQ(canvas.TopRow(), 26);

  Release(ViewWidth + 3, ViewHeight + 40);
  EXPECT_FALSE(canvas.AutoScrolling());
}

TEST_F(CanvasModelTest, NoAutoScrollInsideTheCellArea) {
  Press(XOf(3), YOf(3));
  Move(XOf(20), YOf(20));
  EXPECT_FALSE(canvas.AutoScrolling());
  const CellPos before = canvas.Cursor();
  canvas.AutoScrollTick();
  EXPECT_EQ(canvas.Cursor(), before);
}

// At every zoom the pointer reaches the cells through their zoomed size: the stroke, the cursor,
// a right drag past the edge and the page keys all go by the cells the zoomed view shows.
TEST_F(CanvasModelTest, EveryZoomMapsThePointerToTheCellsItShows) {
  for (int zoom = MinZoom; zoom <= MaxZoom; ++zoom) {
    ClearArt();
    canvas.TakeRedraw();
    canvas.SetZoom(zoom);
    ASSERT_EQ(canvas.Zoom(), zoom);
    EXPECT_EQ(canvas.TakeRedraw().Everything(), zoom != MinZoom) << zoom;  // a new zoom only
    canvas.ScrollTo(0, 0);
    const int full_cols = ViewWidth / (CellWidth * zoom);
    const int full_rows = ViewHeight / (CellHeight * zoom);
    EXPECT_EQ(canvas.FullyVisibleCols(), full_cols) << zoom;
    EXPECT_EQ(canvas.FullyVisibleRows(), full_rows) << zoom;

    window.Fore = 4;
    Press(XOf(1), YOf(2));
    Move(XOf(3), YOf(2));
    // The last pixel of cell (3, 2) and the first of (4, 3).
    Move(4 * CellWidth * zoom - 1, 3 * CellHeight * zoom - 1);
    Move(4 * CellWidth * zoom, 3 * CellHeight * zoom);
    Release(4 * CellWidth * zoom, 3 * CellHeight * zoom);
    EXPECT_EQ(canvas.Cursor(), (CellPos{4, 3})) << zoom;
    for (const CellPos cell : {CellPos{1, 2}, CellPos{2, 2}, CellPos{3, 2}, CellPos{4, 3}}) {
      EXPECT_EQ(ArtBuffer[cell.Col][cell.Row].Fore, 4) << zoom << ": " << cell.Col;
    }
    EXPECT_EQ(ArtBuffer[4][2], BlankCell) << zoom;
    EXPECT_EQ(ArtBuffer[5][3], BlankCell) << zoom;

    // Past the right edge the marked rectangle reaches the last column shown whole.
    Press(XOf(0), YOf(1), MouseButton::Right);
    Move(ViewWidth + 5, YOf(1));
    Release(ViewWidth + 5, YOf(1), MouseButton::Right);
    EXPECT_EQ(canvas.Marked(), (TGridRect{0, 1, full_cols - 1, 1})) << zoom;

    canvas.KeyPressed(Key::PageDown, None, std::nullopt);
    EXPECT_EQ(canvas.Cursor(), (CellPos{4, 3 + std::max(1, full_rows - 1)})) << zoom;
  }
}

// The navigation keys, from a cursor and view set up by clicks and the scroll bars.
TEST_F(CanvasModelTest, NavigationKeys) {
  struct Case {
    const char* Name;
    CellPos Start;
    int Left, Top;  // view before the key
    vantile::Key Key;
    ShiftState Shift;
    CellPos Cursor;  // after the key
    int NewLeft, NewTop;
  };
  const Case cases[] = {
      {"Left", {5, 5}, 0, 0, Key::Left, None, {4, 5}, 0, 0},
      {"Left at column 0", {0, 5}, 0, 0, Key::Left, None, {0, 5}, 0, 0},
      {"Right at column 79", {79, 5}, 35, 0, Key::Right, None, {79, 5}, 35, 0},
      {"Right scrolls one column", {44, 5}, 0, 0, Key::Right, None, {45, 5}, 1, 0},
      {"Up at row 0", {3, 0}, 0, 0, Key::Up, None, {3, 0}, 0, 0},
      {"Down scrolls one row", {3, 23}, 0, 0, Key::Down, None, {3, 24}, 0, 1},
      {"Home", {30, 7}, 0, 0, Key::Home, None, {0, 7}, 0, 0},
      {"End", {30, 7}, 0, 0, Key::End, None, {79, 7}, 35, 0},
      {"Ctrl+Home", {60, 40}, 30, 20, Key::Home, CtrlHeld, {0, 0}, 0, 0},
      {"Ctrl+End", {3, 3}, 0, 0, Key::End, CtrlHeld, {79, 49}, 35, 26},
      {"Page Down", {3, 0}, 0, 0, Key::PageDown, None, {3, 23}, 0, 23},
      {"Page Down near the end", {3, 40}, 0, 20, Key::PageDown, None, {3, 49}, 0, 26},
      {"Page Up", {3, 30}, 0, 20, Key::PageUp, None, {3, 7}, 0, 0},
      {"Ctrl+Page Up", {4, 20}, 0, 10, Key::PageUp, CtrlHeld, {4, 10}, 0, 10},
      {"Ctrl+Page Down", {4, 20}, 0, 10, Key::PageDown, CtrlHeld, {4, 33}, 0, 10},
      {"Ctrl+Right", {0, 0}, 0, 0, Key::Right, CtrlHeld, {44, 0}, 35, 0},
      {"Ctrl+Left", {50, 0}, 35, 0, Key::Left, CtrlHeld, {6, 0}, 0, 0},
      {"Ctrl+Down moves only the view", {4, 0}, 0, 0, Key::Down, CtrlHeld, {4, 0}, 0, 1},
      {"Ctrl+Up at the top", {4, 4}, 0, 0, Key::Up, CtrlHeld, {4, 4}, 0, 0},
      {"Ctrl+Up", {4, 30}, 0, 10, Key::Up, CtrlHeld, {4, 30}, 0, 9},
      {"other key", {4, 4}, 0, 0, Key::Other, None, {4, 4}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PlaceCursor(c.Start, c.Left, c.Top);
    EXPECT_EQ(canvas.KeyPressed(c.Key, c.Shift, std::nullopt), KeyOutcome::Handled);
    EXPECT_EQ(canvas.Cursor(), c.Cursor);
    EXPECT_EQ(canvas.LeftCol(), c.NewLeft);
    EXPECT_EQ(canvas.TopRow(), c.NewTop);
  }
}

TEST_F(CanvasModelTest, AnyKeyPullsACursorOffThePictureBackInside) {
  const struct {
    const char* Name;
    vantile::Key Key;
    CellPos Cursor;
  } cases[] = {
      {"Left", Key::Left, {79, 49}},    {"Up", Key::Up, {79, 49}},
      {"Home", Key::Home, {0, 49}},     {"other", Key::Other, {79, 49}},
      {"Ctrl+Home", Key::Home, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    canvas.ScrollTo(0, 0);
    canvas.HideCursor();
    Key(c.Key, std::string(c.Name) == "Ctrl+Home" ? CtrlHeld : None);
    EXPECT_EQ(canvas.Cursor(), c.Cursor);
    // The view scrolls as little as needed to show it.
    EXPECT_GE(c.Cursor.Col, canvas.LeftCol());
    EXPECT_LT(c.Cursor.Col, canvas.LeftCol() + canvas.FullyVisibleCols());
    EXPECT_GE(c.Cursor.Row, canvas.TopRow());
    EXPECT_LT(c.Cursor.Row, canvas.TopRow() + canvas.FullyVisibleRows());
  }
}

TEST_F(CanvasModelTest, CtrlDownMayLeaveTheCursorOutOfView) {
  PlaceCursor({4, 0});
  Key(Key::Down, CtrlHeld);
  Key(Key::Down, CtrlHeld);
  EXPECT_EQ(canvas.TopRow(), 2);
  EXPECT_EQ(canvas.Cursor(), (CellPos{4, 0}));
  Key(Key::Right);  // the next move shows the cursor again
  EXPECT_EQ(canvas.Cursor(), (CellPos{5, 0}));
  EXPECT_EQ(canvas.TopRow(), 0);
}

TEST_F(CanvasModelTest, TabMovesTheFocusAndTypesNothing) {
  PlaceCursor({7, 7});
  EXPECT_EQ(canvas.KeyPressed(Key::Tab, None, '\t'), KeyOutcome::FocusNext);
  EXPECT_EQ(canvas.KeyPressed(Key::Tab, ShiftState{.Shift = true}, std::nullopt),
            KeyOutcome::FocusPrevious);
  EXPECT_EQ(canvas.Cursor(), (CellPos{7, 7}));
  EXPECT_EQ(ArtBuffer[7][7], BlankCell);
}

TEST_F(CanvasModelTest, TypingPastTheLastColumn) {
  PlaceCursor({79, 10}, 35, 0);
  Type("A");
  EXPECT_EQ(ArtBuffer[79][10].Ch, 'A');
  EXPECT_EQ(canvas.Cursor(), (CellPos{80, 10}));
  Type("B");
  EXPECT_EQ(ArtBuffer[79][10].Ch, 'B');
  EXPECT_EQ(canvas.Cursor(), (CellPos{80, 10}));
  Type("\b");
  EXPECT_EQ(ArtBuffer[78][10].Ch, ' ');
  EXPECT_EQ(ArtBuffer[79][10].Ch, 'B');
  EXPECT_EQ(canvas.Cursor(), (CellPos{78, 10}));
}

TEST_F(CanvasModelTest, BackspaceBlanksToTheLeftInTheCurrentColours) {
  PlaceCursor({0, 3});
  Type("abcde");
  window.Fore = 4;
  window.Back = 1;
  Type("\b");
  EXPECT_EQ(ArtBuffer[4][3], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(canvas.Cursor(), (CellPos{4, 3}));
  Key(Key::Home);
  Type("\b");
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[1][3].Ch, 'b');
  EXPECT_EQ(canvas.Cursor(), (CellPos{0, 3}));
}

TEST_F(CanvasModelTest, EnterGoesToTheIndentOfTheRowLeft) {
  PlaceCursor({3, 7});
  Type("xyz");
  PlaceCursor({20, 7});
  Type("\r");
  EXPECT_EQ(canvas.Cursor(), (CellPos{3, 8}));
  Type("\r");  // row 8 holds only spaces
  EXPECT_EQ(canvas.Cursor(), (CellPos{0, 9}));
  for (int col = 0; col < ArtCols; ++col) {
    EXPECT_EQ(ArtBuffer[col][8], BlankCell);
    EXPECT_EQ(ArtBuffer[col][9], BlankCell);
  }
}

TEST_F(CanvasModelTest, EnterOnTheLastRow) {
  PlaceCursor({2, 49}, 0, 26);
  Type("q");
  Key(Key::End);
  Type("\r");
  EXPECT_EQ(canvas.Cursor(), (CellPos{2, 50}));
  Type("w");  // the key pulls the cursor back to row 49 first, in the column Enter chose
  EXPECT_EQ(ArtBuffer[2][49].Ch, 'w');
  EXPECT_EQ(canvas.Cursor(), (CellPos{3, 49}));
}

TEST_F(CanvasModelTest, ControlCodesAreStoredAsTheyComeInBothEncodings) {
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    ClearArt();
    ArtBuffer.Encoding = encoding;
    PlaceCursor({0, 0});
    const char32_t codes[] = {27, 10, 1, 26, 0, 127};
    for (const char32_t code : codes) canvas.KeyPressed(Key::Other, None, code);
    for (int col = 0; col < 6; ++col) EXPECT_EQ(ArtBuffer[col][0].Ch, codes[col]) << col;
    EXPECT_EQ(canvas.Cursor(), (CellPos{6, 0}));
    EXPECT_EQ(ArtBuffer.Encoding, encoding);
  }
}

TEST_F(CanvasModelTest, BackspaceAndEnterInAUtf8Picture) {
  ArtBuffer.Encoding = TextEncoding::Utf8;
  PlaceCursor({4, 2});
  Type("ab\b\r");
  EXPECT_EQ(RowText(2, 4, 6), "a  ");
  EXPECT_EQ(canvas.Cursor(), (CellPos{4, 3}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
}

// A Windows-1252 character in an 8-bit picture stores its byte, and the picture stays 8-bit.
TEST_F(CanvasModelTest, CodePageCharactersKeepAPictureOfBytes) {
  const struct {
    char32_t Typed;
    char32_t Stored;
  } cases[] = {
      {U'a', 0x61},      {U'~', 0x7E},      {U'\u00E9', 0xE9}, {U'\u20AC', 0x80},
      {U'\u0178', 0x9F}, {U'\u00A0', 0xA0}, {U'\u00FF', 0xFF},
  };
  PlaceCursor({0, 0});
  for (const auto& c : cases) canvas.KeyPressed(Key::Other, None, c.Typed);
  for (size_t col = 0; col < std::size(cases); ++col) {
    EXPECT_EQ(ArtBuffer[col][0].Ch, cases[col].Stored) << col;
  }
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_FALSE(ArtBuffer.ByteOrderMark);
}

// A character the code page lacks turns the picture into UTF-8 first: every cell keeps its look,
// its byte now the character that byte showed, and the typed one goes in as it came.
TEST_F(CanvasModelTest, ACharacterOutsideTheCodePageTurnsThePictureIntoUtf8) {
  for (int b = 0; b < 256; ++b) {
    SetCell(b % ArtCols, b / ArtCols, b % 16, (b / 16) % 16, static_cast<char32_t>(b));
  }
  window.Fore = 4;
  window.Back = 11;
  PlaceCursor({10, 20});
  const TArtPicture before = ArtBuffer;
  canvas.TakeRedraw();
  canvas.KeyPressed(Key::Other, None, U'\u2588');

  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_FALSE(ArtBuffer.ByteOrderMark);
  EXPECT_EQ(ArtBuffer[10][20], (TArtCell{4, 11, U'\u2588'}));
  EXPECT_EQ(canvas.Cursor(), (CellPos{11, 20}));
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      if (col == 10 && row == 20) continue;
      const TArtCell old = before[col][row];
      const auto byte = static_cast<uint8_t>(old.Ch);
      // The bytes shown by a stand-in (controls, the five undefined ones) keep their value.
      const char32_t looks = HasStandInGlyph(byte) ? byte : ByteToChar(byte);
      ASSERT_EQ(ArtBuffer[col][row], (TArtCell{old.Fore, old.Back, looks})) << col << "," << row;
    }
  }
  // A few by name.
  EXPECT_EQ(ArtBuffer[0x80 % ArtCols][0x80 / ArtCols].Ch, U'\u20AC');
  EXPECT_EQ(ArtBuffer[0xE9 % ArtCols][0xE9 / ArtCols].Ch, U'\u00E9');
  EXPECT_EQ(ArtBuffer[0x81 % ArtCols][0x81 / ArtCols].Ch, 0x81u);
  EXPECT_EQ(ArtBuffer[27][0].Ch, 27u);

  // From now on the code point goes in, also for a character the code page has.
  Type("\xE9");
  canvas.KeyPressed(Key::Other, None, U'\u20AC');
  EXPECT_EQ(ArtBuffer[11][20].Ch, 0xE9u);
  EXPECT_EQ(ArtBuffer[12][20].Ch, U'\u20AC');
}

TEST_F(CanvasModelTest, AUtf8PictureStoresCodePoints) {
  ArtBuffer.Encoding = TextEncoding::Utf8;
  ArtBuffer.ByteOrderMark = true;
  const char32_t typed[] = {U'a',      U'\u00E9',     U'\u20AC', U'\u0416',
                            U'\u2593', U'\U0001F600', U'\uFFFD', U'\U0010FFFF'};
  PlaceCursor({0, 5});
  for (const char32_t c : typed) canvas.KeyPressed(Key::Other, None, c);
  for (size_t col = 0; col < std::size(typed); ++col) EXPECT_EQ(ArtBuffer[col][5].Ch, typed[col]);
  EXPECT_EQ(canvas.Cursor(), (CellPos{static_cast<int>(std::size(typed)), 5}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_TRUE(ArtBuffer.ByteOrderMark);
}

TEST_F(CanvasModelTest, ValuesThatAreNoCharacterTypeNothing) {
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    ClearArt();
    ArtBuffer.Encoding = encoding;
    PlaceCursor({3, 3});
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDBFF}, char32_t{0xDC00}, char32_t{0xDFFF},
                             char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
      canvas.KeyPressed(Key::Other, None, c);
    }
    EXPECT_EQ(canvas.Cursor(), (CellPos{3, 3}));
    EXPECT_EQ(ArtBuffer[3][3], BlankCell);
    EXPECT_EQ(ArtBuffer.Encoding, encoding);
  }
}

// A run of typing that needed UTF-8 goes back to the 8-bit picture.
TEST_F(CanvasModelTest, UndoAfterAConversionBringsBackTheBytes) {
  PlaceCursor({0, 0});
  Type("\x80z");
  Click(5, 5);
  const TArtPicture snapshot = ArtBuffer;
  canvas.KeyPressed(Key::Other, None, U'\u2580');
  ASSERT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  ASSERT_EQ(ArtBuffer[0][0].Ch, U'\u20AC');
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer, snapshot);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(ArtBuffer[0][0].Ch, 0x80u);
}

TEST_F(CanvasModelTest, TypingDoesNotScrollTheView) {
  PlaceCursor({44, 2});
  Type("ab");
  EXPECT_EQ(canvas.Cursor(), (CellPos{46, 2}));
  EXPECT_EQ(canvas.LeftCol(), 0);
  Type("c");  // a cursor inside the picture is not moved by the key, so nothing scrolls
  EXPECT_EQ(canvas.LeftCol(), 0);
  EXPECT_EQ(RowText(2, 44, 46), "abc");
  Key(Key::Right);  // a navigation key does show it
  EXPECT_EQ(canvas.Cursor(), (CellPos{48, 2}));
  EXPECT_EQ(canvas.LeftCol(), 4);
}

TEST_F(CanvasModelTest, TypedCellsAndCursorMovesAreRedrawn) {
  PlaceCursor({10, 10});
  Type("a");
  ChangedCells redraw = canvas.TakeRedraw();
  EXPECT_FALSE(redraw.Everything());
  EXPECT_EQ(redraw.Cells(), (std::vector<CellPos>{{10, 10}, {11, 10}}));
  Key(Key::Home);
  Type("\b");  // at column 0: the cell changes, the cursor stays, the cell is still redrawn
  redraw = canvas.TakeRedraw();
  EXPECT_EQ(redraw.Cells(), (std::vector<CellPos>{{11, 10}, {0, 10}}));
  canvas.HideCursor();
  redraw = canvas.TakeRedraw();
  EXPECT_EQ(redraw.Cells(), (std::vector<CellPos>{{0, 10}}));  // nothing off the picture
}

TEST_F(CanvasModelTest, PaintedCellIsRedrawnAtOnce) {
  PlaceCursor({5, 5});
  Press(XOf(5), YOf(5));
  canvas.TakeRedraw();
  Move(XOf(7), YOf(5));
  // The cursor's cells, then the line the stroke painted.
  const ChangedCells redraw = canvas.TakeRedraw();
  EXPECT_EQ(redraw.Cells(), (std::vector<CellPos>{{5, 5}, {7, 5}, {6, 5}}));
}

// The first Undo after a stroke brings back the picture as the stroke found it.
TEST_F(CanvasModelTest, UndoRestoresThePictureAtTheLatestStrokeStart) {
  PlaceCursor({0, 0});
  Type("keep");
  window.Fore = 9;
  Press(XOf(0), YOf(1));
  const TArtPicture stroke_start = ArtBuffer;
  Move(XOf(0), YOf(1));
  Move(XOf(3), YOf(2));
  Release(XOf(3), YOf(2));
  canvas.TakeRedraw();
  ASSERT_TRUE(window.UndoEnabled);
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer, stroke_start);
  EXPECT_EQ(RowText(0, 0, 4), "keep ");
  EXPECT_TRUE(window.UndoEnabled);  // the typing is still there to undo
  EXPECT_TRUE(canvas.RedoEnabled());
  const ChangedCells redraw = canvas.TakeRedraw();
  EXPECT_EQ(redraw.Cells().size(), 4u);  // the stroke's cells, and the cursor's
}

// Strokes, runs of typing and Start New are steps of their own; keys that move the cursor end a
// run of typing, and a modifier key alone does not.
TEST_F(CanvasModelTest, EachStrokeAndRunOfTypingIsOneStep) {
  PlaceCursor({0, 0});
  Type("one");
  Key(Key::Other);  // Shift alone, say
  Type("two");
  Key(Key::Down);
  Type("three");
  window.Fore = 4;
  Press(XOf(20), YOf(20));
  Move(XOf(22), YOf(20));
  Release(XOf(22), YOf(20));
  canvas.pbNewClick();

  canvas.pbUndoClick();  // Start New
  EXPECT_EQ(ArtBuffer[21][20].Fore, 4);
  canvas.pbUndoClick();  // the stroke
  EXPECT_EQ(ArtBuffer[21][20], BlankCell);
  EXPECT_EQ(RowText(1, 6, 10), "three");
  canvas.pbUndoClick();
  EXPECT_EQ(RowText(1, 6, 10), "     ");
  EXPECT_EQ(RowText(0, 0, 5), "onetwo");
  canvas.pbUndoClick();
  EXPECT_EQ(RowText(0, 0, 5), "      ");
  EXPECT_FALSE(window.UndoEnabled);

  canvas.Redo();
  canvas.Redo();
  EXPECT_EQ(RowText(1, 6, 10), "three");
  Type("x");  // a new change: nothing left to redo
  EXPECT_FALSE(canvas.RedoEnabled());
  canvas.Redo();
  EXPECT_EQ(ArtBuffer[21][20], BlankCell);
}

TEST_F(CanvasModelTest, FillRecoloursTheConnectedCellsOfTheSameColours) {
  // A frame of 2-on-3 cells around the top-left 3 x 3; the cell at 1,1 inside it is 2-on-3 too.
  for (int col = 0; col <= 3; ++col) {
    for (int row = 0; row <= 3; ++row) {
      if (col == 3 || row == 3 || (col == 1 && row == 1)) SetCell(col, row, 2, 3, 'x');
    }
  }
  SetCell(5, 5, 0, 15, 'k');  // the picture's colours, outside the frame: filled too
  SetCell(0, 0, 1, 15, 'o');  // another foreground: not part of the area
  canvas.ForgetHistory();
  window.Fore = 9;
  window.Back = 4;
  canvas.Fill({2, 0});
  EXPECT_EQ(ArtBuffer[1][0], (TArtCell{9, 4, ' '}));
  EXPECT_EQ(ArtBuffer[2][2], (TArtCell{9, 4, ' '}));
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{1, 15, 'o'}));
  EXPECT_EQ(ArtBuffer[1][1], (TArtCell{2, 3, 'x'}));
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{2, 3, 'x'}));
  EXPECT_EQ(ArtBuffer[4][4], BlankCell);  // beyond the frame: not connected
  EXPECT_EQ(ArtBuffer[5][5], (TArtCell{0, 15, 'k'}));

  canvas.Fill({3, 0});  // the frame, with its characters
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{9, 4, 'x'}));
  EXPECT_EQ(ArtBuffer[1][1], (TArtCell{2, 3, 'x'}));
  canvas.Fill({40, 40});  // the rest of the picture, up to the frame
  EXPECT_EQ(ArtBuffer[79][49], (TArtCell{9, 4, ' '}));
  EXPECT_EQ(ArtBuffer[5][5], (TArtCell{9, 4, 'k'}));
  canvas.Fill({40, 40});  // already in the picked colours: no step
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[5][5], (TArtCell{0, 15, 'k'}));
  EXPECT_EQ(ArtBuffer[0][3], (TArtCell{9, 4, 'x'}));
  canvas.pbUndoClick();
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[1][0], BlankCell);
  EXPECT_FALSE(window.UndoEnabled);
}

// The left button's press, moves and release go to the tool, and what it writes from the press to
// the release is one step; the other buttons' presses and moves without a press are not its.
TEST_F(CanvasModelTest, TheToolHasTheLeftButtonsPressAsOneStep) {
  PlaceCursor({0, 0});
  Type("ab");
  std::vector<std::string> heard;
  canvas.SetTool(std::make_unique<FakeTool>(heard, FakeTool::Marks::Written));
  Move(XOf(3), YOf(3));
  Press(XOf(2), YOf(2), MouseButton::Right);
  Release(XOf(2), YOf(2), MouseButton::Right);
  Press(XOf(2), YOf(2), MouseButton::Middle);
  Release(XOf(2), YOf(2), MouseButton::Middle);
  EXPECT_TRUE(heard.empty());

  window.Fore = 4;
  window.Back = 1;
  Press(XOf(3), YOf(3), MouseButton::Left, ShiftState{.Shift = true});
  EXPECT_TRUE(canvas.Painting());
  canvas.PointerMoved(CtrlHeld, XOf(4), YOf(3));
  Move(-5, YOf(3));  // off the cell area
  Release(XOf(5), YOf(3));
  EXPECT_FALSE(canvas.Painting());
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 3,3 left shift", "moved 4,3 ctrl",
                                             "moved off", "released 5,3 left"}));
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{4, 1, 'p'}));
  EXPECT_EQ(ArtBuffer[4][3], (TArtCell{4, 1, 'm'}));
  EXPECT_EQ(ArtBuffer[5][3], (TArtCell{4, 1, 'r'}));

  canvas.pbUndoClick();
  for (int col = 3; col <= 5; ++col) EXPECT_EQ(ArtBuffer[col][3], BlankCell) << col;
  EXPECT_EQ(RowText(0, 0, 1), "ab");
  canvas.pbUndoClick();
  EXPECT_EQ(RowText(0, 0, 1), "  ");
  EXPECT_FALSE(window.UndoEnabled);
  canvas.Redo();
  canvas.Redo();
  EXPECT_EQ(ArtBuffer[3][3].Ch, U'p');
  EXPECT_EQ(ArtBuffer[5][3].Ch, U'r');

  // Another button's release ends the press; the tool hears no more of it.
  heard.clear();
  Press(XOf(7), YOf(7));
  Press(XOf(7), YOf(7), MouseButton::Right);
  Release(XOf(8), YOf(7), MouseButton::Right);
  Move(XOf(9), YOf(7));
  Release(XOf(9), YOf(7));
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 7,7 left", "released 8,7 right"}));
}

// Escape, a picture replaced under the press and another tool cancel a tool's press; the press
// then goes to the tool no more.
TEST_F(CanvasModelTest, AToolsPressIsCancelledByEscapeANewPictureOrAnotherTool) {
  std::vector<std::string> heard;
  canvas.SetTool(std::make_unique<FakeTool>(heard));
  Press(XOf(2), YOf(2));
  EXPECT_EQ(canvas.KeyPressed(Key::Other, None, U'\x1B'), KeyOutcome::Handled);
  EXPECT_FALSE(canvas.Painting());
  EXPECT_EQ(ArtBuffer[2][2], BlankCell);  // the Escape typed nothing
  Move(XOf(3), YOf(2));
  Release(XOf(3), YOf(2));
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 2,2 left", "cancelled"}));
  canvas.KeyPressed(Key::Other, None, U'\x1B');  // without a press it types its code
  EXPECT_EQ(ArtBuffer[3][2].Ch, 27u);

  heard.clear();
  Press(XOf(5), YOf(5));
  canvas.pbNewClick();
  EXPECT_FALSE(canvas.Painting());
  Move(XOf(6), YOf(5));
  Release(XOf(6), YOf(5));
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 5,5 left", "cancelled"}));

  // A new tool: the old one's step ends with its press, and the next press is the new one's.
  heard.clear();
  canvas.SetTool(std::make_unique<FakeTool>(heard, FakeTool::Marks::Written));
  Press(XOf(1), YOf(1));
  window.Fore = 9;
  canvas.SetTool(std::make_unique<BrushTool>());
  EXPECT_EQ(heard, (std::vector<std::string>{"pressed 1,1 left", "cancelled"}));
  EXPECT_FALSE(canvas.Painting());
  Move(XOf(4), YOf(1));
  Release(XOf(4), YOf(1));
  EXPECT_EQ(ArtBuffer[4][1], BlankCell);
  Press(XOf(1), YOf(3));
  Move(XOf(2), YOf(3));
  Release(XOf(2), YOf(3));
  EXPECT_EQ(ArtBuffer[2][3].Fore, 9);
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[2][3], BlankCell);
  EXPECT_EQ(ArtBuffer[1][1].Ch, U'p');
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[1][1], BlankCell);
}

// The stroke writes as it goes and has nothing to take back: Escape types as any key, and the
// stroke goes on.
TEST_F(CanvasModelTest, EscapeDuringAStrokeTypesAndTheStrokeGoesOn) {
  window.Fore = 5;
  Press(XOf(1), YOf(1));
  Move(XOf(2), YOf(1));
  canvas.KeyPressed(Key::Other, None, U'\x1B');
  EXPECT_TRUE(canvas.Painting());
  EXPECT_EQ(canvas.Cursor(), (CellPos{3, 1}));
  Move(XOf(4), YOf(1));
  Release(XOf(4), YOf(1));
  EXPECT_EQ(ArtBuffer[2][1], (TArtCell{5, 15, 27}));
  EXPECT_EQ(ArtBuffer[4][1].Fore, 5);
}

// What a cell shows: the tool's overlay where it has one, else the picture; the cells whose
// overlay changed are redrawn.
TEST_F(CanvasModelTest, ACellShowsTheToolsOverlayOverThePicture) {
  SetCell(3, 3, 2, 6, 'q');
  ArtBuffer.Encoding = TextEncoding::Utf8;
  canvas.ForgetHistory();
  std::vector<std::string> heard;
  canvas.SetTool(std::make_unique<FakeTool>(heard));
  EXPECT_EQ(canvas.CellShown({3, 3}).Cell, (TArtCell{2, 6, 'q'}));
  EXPECT_EQ(canvas.CellShown({3, 3}).Encoding, TextEncoding::Utf8);
  Press(XOf(3), YOf(3));
  EXPECT_EQ(canvas.CellShown({3, 3}).Cell, FakeTool::Preview);
  EXPECT_EQ(canvas.CellShown({3, 3}).Encoding, TextEncoding::Utf8);
  EXPECT_EQ(canvas.CellShown({4, 3}).Cell, BlankCell);
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{2, 6, 'q'}));
  canvas.TakeRedraw();

  const auto redrawn = [&](CellPos cell) {
    const std::vector<CellPos> cells = canvas.PendingRedraw().Cells();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
  };
  Move(XOf(6), YOf(3));
  EXPECT_TRUE(redrawn({3, 3}));
  EXPECT_TRUE(redrawn({6, 3}));
  EXPECT_EQ(canvas.CellShown({3, 3}).Cell, (TArtCell{2, 6, 'q'}));
  EXPECT_EQ(canvas.CellShown({6, 3}).Cell, FakeTool::Preview);
  canvas.TakeRedraw();
  Release(XOf(6), YOf(3));
  EXPECT_TRUE(redrawn({6, 3}));
  EXPECT_EQ(canvas.CellShown({6, 3}).Cell, BlankCell);
  EXPECT_FALSE(window.UndoEnabled);
}

// Alt with a letter chooses a tool or turns a mode over; with Ctrl (AltGr), without Alt, or
// with a letter of no tool it chooses nothing.
TEST(ToolKeysTest, AltLettersChooseToolsAndModes) {
  constexpr ShiftState Alt{.Alt = true};
  constexpr ShiftState AltShift{.Shift = true, .Alt = true};
  const struct {
    char32_t Letter;
    ShiftState Shift;
    std::optional<ToolChoice> Choice;
  } cases[] = {
      {U'B', Alt, std::string_view("brush")},
      {U'l', Alt, std::string_view("line")},
      {U'R', Alt, std::string_view("rectangle")},
      {U'R', AltShift, std::string_view("filled_rectangle")},
      {U'E', Alt, std::string_view("ellipse")},
      {U'e', AltShift, std::string_view("filled_ellipse")},
      {U'F', Alt, std::string_view("fill")},
      {U'S', Alt, std::string_view("shading")},
      {U'H', Alt, ToolOption::HalfBlock},
      {U'X', Alt, ToolOption::MirrorColumns},
      {U'Y', Alt, ToolOption::MirrorRows},
      {U'L', AltShift, std::nullopt},
      {U'L', {}, std::nullopt},
      {U'L', {.Ctrl = true, .Alt = true}, std::nullopt},
      {U'Q', Alt, std::nullopt},
      {U'1', Alt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolChoiceForKey(c.Letter, c.Shift), c.Choice) << static_cast<char>(c.Letter);
  }
}

class CountingToolsListener : public ToolsListener {
 public:
  void ToolsChanged() override { ++Told; }
  int Told = 0;
};

// A choice changes the tool or turns its option over, and tells the Tools window; a mirror
// turned over redraws every cell, for the axis the view shows.
TEST_F(CanvasModelTest, AChoiceChangesTheToolOrTurnsAnOptionOver) {
  CountingToolsListener listener;
  canvas.SetToolsListener(&listener);
  EXPECT_EQ(canvas.ToolId(), "brush");
  canvas.Choose(std::string_view("ellipse"));
  EXPECT_EQ(canvas.ToolId(), "ellipse");
  canvas.Choose(std::string_view("ellipse"));
  canvas.Choose(std::string_view("no such tool"));
  EXPECT_EQ(canvas.ToolId(), "ellipse");
  EXPECT_EQ(listener.Told, 1);
  canvas.Choose(ToolOption::HalfBlock);
  EXPECT_TRUE(canvas.Options().HalfBlock);
  EXPECT_FALSE(canvas.PendingRedraw().Everything());
  EXPECT_FALSE(canvas.MirrorColumnAxis());
  canvas.Choose(ToolOption::MirrorColumns);
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
  EXPECT_EQ(canvas.MirrorColumnAxis(), 40.0);  // between columns 39 and 40 of 80
  EXPECT_FALSE(canvas.MirrorRowAxis());
  canvas.Choose(ToolOption::MirrorRows);
  EXPECT_EQ(canvas.MirrorRowAxis(), 25.0);
  canvas.Choose(ToolOption::HalfBlock);
  EXPECT_FALSE(canvas.Options().HalfBlock);
  EXPECT_EQ(listener.Told, 5);
  canvas.SetToolsListener(nullptr);
}

// A shape shows while it is dragged and leaves the picture as it was; its release is one step of
// undo, and Escape takes it back with no step at all.
TEST_F(CanvasModelTest, AShapeIsOneStepAndEscapeCancelsIt) {
  canvas.ChooseTool("filled_rectangle");
  window.Fore = 4;
  window.Back = 1;
  Press(XOf(2), YOf(2));
  Move(XOf(4), YOf(3));
  Move(XOf(5), YOf(4));
  EXPECT_EQ(canvas.CellShown({5, 4}).Cell, (TArtCell{4, 1, ' '}));
  EXPECT_EQ(ArtBuffer[5][4], BlankCell);
  EXPECT_FALSE(window.UndoEnabled);
  Release(XOf(5), YOf(4));
  for (int col = 1; col <= 6; ++col) {
    for (int row = 1; row <= 5; ++row) {
      const bool inside = col >= 2 && col <= 5 && row >= 2 && row <= 4;
      EXPECT_EQ(ArtBuffer[col][row], (inside ? TArtCell{4, 1, ' '} : BlankCell))
          << col << "," << row;
    }
  }
  EXPECT_TRUE(window.UndoEnabled);
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[2][2], BlankCell);
  EXPECT_EQ(ArtBuffer[5][4], BlankCell);
  EXPECT_FALSE(window.UndoEnabled);  // the whole shape was the one step
  canvas.Redo();
  EXPECT_EQ(ArtBuffer[5][4], (TArtCell{4, 1, ' '}));
  canvas.pbUndoClick();

  canvas.ChooseTool("line");
  Press(XOf(1), YOf(8));
  Move(XOf(9), YOf(8));
  EXPECT_EQ(canvas.CellShown({9, 8}).Cell, (TArtCell{4, 1, ' '}));
  canvas.TakeRedraw();
  EXPECT_EQ(canvas.KeyPressed(Key::Other, None, U'\x1B'), KeyOutcome::Handled);
  EXPECT_EQ(canvas.PendingRedraw().Cells().size(), 9u);  // the preview's cells, drawn again
  EXPECT_EQ(canvas.CellShown({9, 8}).Cell, BlankCell);
  Release(XOf(9), YOf(8));
  EXPECT_EQ(ArtBuffer[9][8], BlankCell);
  EXPECT_FALSE(window.UndoEnabled);
}

// With its character on, the brush writes the character typed last on the canvas, a space before
// any; control codes type but are no brush character.
TEST_F(CanvasModelTest, TheBrushWritesTheCharacterTypedLast) {
  EXPECT_EQ(canvas.BrushCharacter(), U' ');
  ToolOptions options = canvas.Options();
  options.PaintCharacter = true;
  canvas.SetOptions(options);
  SetCell(1, 1, 3, 3, 'q');
  canvas.ForgetHistory();
  Press(XOf(0), YOf(1));
  Move(XOf(2), YOf(1));
  Release(XOf(2), YOf(1));
  EXPECT_EQ(ArtBuffer[1][1], (TArtCell{0, 15, ' '}));

  PlaceCursor({10, 10});
  Type("k");
  canvas.KeyPressed(Key::Other, None, U'\x1B');
  canvas.KeyPressed(Key::Other, None, U'\u2593');  // a block, as Alt+8 types it
  EXPECT_EQ(canvas.BrushCharacter(), U'\u2593');
  Press(XOf(0), YOf(3));
  Move(XOf(1), YOf(3));
  Release(XOf(1), YOf(3));
  EXPECT_EQ(ArtBuffer[1][3], (TArtCell{0, 15, U'\u2593'}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
}

// In half-block mode the mouse picks a cell's upper or lower half, and a right drag paints the
// background colour from the pixel where it began, without selecting or asking for the menu; a
// right click still asks for it.
TEST_F(CanvasModelTest, InHalfBlockModeARightDragPaintsTheBackground) {
  canvas.Choose(ToolOption::HalfBlock);
  window.Fore = 2;
  window.Back = 4;
  const auto upper = [&](int row) { return YOf(row) - CellHeight / 2 + 1; };
  const auto lower = [&](int row) { return YOf(row) + CellHeight / 2 - 1; };
  Press(XOf(3), upper(3), MouseButton::Right);
  Move(XOf(3), upper(3));
  EXPECT_FALSE(canvas.Painting());
  Move(XOf(3), lower(3));
  Move(XOf(3), upper(5));
  Release(XOf(3), upper(5), MouseButton::Right);
  EXPECT_EQ(ArtBuffer[3][3], (TArtCell{4, 15, U'\u2588'}));
  EXPECT_EQ(ArtBuffer[3][4], (TArtCell{4, 15, U'\u2588'}));
  EXPECT_EQ(ArtBuffer[3][5], (TArtCell{4, 15, U'\u2580'}));
  EXPECT_EQ(ArtBuffer[3][6], BlankCell);
  EXPECT_FALSE(canvas.Marked());
  EXPECT_FALSE(canvas.TakeMenuRequest());
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer[3][4], BlankCell);

  // The left button paints the foreground, pixel by pixel.
  Press(XOf(6), lower(2));
  Move(XOf(7), lower(2));
  Release(XOf(7), lower(2));
  EXPECT_EQ(ArtBuffer[6][2], (TArtCell{2, 15, U'\u2584'}));
  EXPECT_EQ(ArtBuffer[7][2], (TArtCell{2, 15, U'\u2584'}));

  Press(XOf(9), upper(9), MouseButton::Right);
  Release(XOf(9), upper(9), MouseButton::Right);
  EXPECT_TRUE(canvas.TakeMenuRequest());
  EXPECT_EQ(ArtBuffer[9][9], BlankCell);
}

TEST_F(CanvasModelTest, ARightDragSelectsAndARightClickAsksForTheMenu) {
  Press(XOf(6), YOf(4), MouseButton::Right);
  Move(XOf(6), YOf(4));  // still in the pressed cell: no drag yet
  EXPECT_FALSE(canvas.Marked());
  Move(XOf(2), YOf(9));
  Release(XOf(2), YOf(9), MouseButton::Right);
  EXPECT_EQ(canvas.Marked(), (TGridRect{2, 4, 6, 9}));
  EXPECT_FALSE(canvas.TakeMenuRequest());
  EXPECT_EQ(ArtBuffer[3][5], BlankCell);  // a right drag paints nothing

  Press(XOf(10), YOf(10), MouseButton::Right);
  Release(XOf(10), YOf(10), MouseButton::Right);
  EXPECT_TRUE(canvas.TakeMenuRequest());
  EXPECT_FALSE(canvas.TakeMenuRequest());
  EXPECT_EQ(canvas.MenuCell(), (CellPos{10, 10}));
  EXPECT_EQ(canvas.Marked(), (TGridRect{2, 4, 6, 9}));  // the menu's click keeps it

  Press(XOf(40), YOf(20), MouseButton::Right);  // dragged out of the cell area
  Move(ViewWidth + 50, -30);
  EXPECT_EQ(canvas.Marked(), (TGridRect{40, 0, 44, 20}));
  ASSERT_TRUE(canvas.AutoScrolling());
  canvas.AutoScrollTick();  // the view follows to the right, and the selection with it
  EXPECT_EQ(canvas.LeftCol(), 1);
  EXPECT_EQ(canvas.Marked(), (TGridRect{40, 0, 45, 20}));
  Release(ViewWidth + 50, -30, MouseButton::Right);
  EXPECT_FALSE(canvas.AutoScrolling());

  Click(1, 1);  // a left click drops it
  EXPECT_FALSE(canvas.Marked());
  canvas.MarkAll();
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, ArtCols - 1, ArtRows - 1}));
  canvas.ClearMark();
  EXPECT_FALSE(canvas.Marked());
}

// A new size is one step, and Start New's; the view, the selection and the cursor follow it.
TEST_F(CanvasModelTest, PictureSizeIsAStepAndStartNewsSize) {
  PlaceCursor({40, 20});
  Type("x");
  canvas.MarkAll();
  canvas.SetPictureSize({200, 300});
  EXPECT_EQ(ArtBuffer.Cols(), 200);
  EXPECT_EQ(ArtBuffer.Rows(), 300);
  EXPECT_EQ(canvas.PictureSize(), (ArtSize{200, 300}));
  EXPECT_EQ(ArtBuffer[40][20].Ch, U'x');
  EXPECT_EQ(ArtBuffer[199][299], BlankCell);
  EXPECT_EQ(canvas.MaxLeftCol(), 200 - canvas.FullyVisibleCols());
  EXPECT_EQ(canvas.MaxTopRow(), 300 - canvas.FullyVisibleRows());
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, ArtCols - 1, ArtRows - 1}));
  canvas.ScrollTo(190, 290);
  EXPECT_EQ(canvas.LeftCol(), 200 - canvas.FullyVisibleCols());
  EXPECT_EQ(canvas.TopRow(), 300 - canvas.FullyVisibleRows());

  canvas.SetPictureSize({30, 10});  // smaller: the view, the selection and the cursor come along
  EXPECT_EQ(canvas.LeftCol(), 0);
  EXPECT_EQ(canvas.TopRow(), 0);
  EXPECT_EQ(canvas.Marked(), (TGridRect{0, 0, 29, 9}));
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);
  window.Back = 4;
  canvas.pbNewClick();
  EXPECT_EQ(ArtBuffer[29][9], (TArtCell{window.Fore, 4, ' '}));
  EXPECT_EQ(ArtBuffer.Cols(), 30);
  EXPECT_EQ(ArtBuffer.Rows(), 10);

  canvas.pbUndoClick();
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer.Cols(), 200);
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer.Cols(), ArtCols);
  EXPECT_EQ(ArtBuffer.Rows(), ArtRows);
  EXPECT_EQ(ArtBuffer[40][20].Ch, U'x');
  EXPECT_EQ(canvas.MaxLeftCol(), ArtCols - canvas.FullyVisibleCols());
}

TEST(CommandKeyTest, TheCommonUserAccessKeysRunTheCommands) {
  struct Case {
    vantile::Key Key;
    ShiftState Shift;
    std::optional<EditCommand> Command;
  };
  const Case cases[] = {
      {Key::Backspace, {.Alt = true}, EditCommand::Undo},
      {Key::Backspace, {.Shift = true, .Alt = true}, EditCommand::Redo},
      {Key::Backspace, {}, std::nullopt},  // types Backspace
      {Key::Backspace, {.Ctrl = true, .Alt = true}, std::nullopt},
      {Key::Delete, {.Shift = true}, EditCommand::Cut},
      {Key::Delete, {}, EditCommand::Delete},
      {Key::Delete, {.Ctrl = true}, std::nullopt},
      {Key::Insert, {.Ctrl = true}, EditCommand::Copy},
      {Key::Insert, {.Shift = true}, EditCommand::Paste},
      {Key::Insert, {}, std::nullopt},
      {Key::Insert, {.Shift = true, .Ctrl = true}, EditCommand::Stamp},
      {Key::Other, {.Ctrl = true}, std::nullopt},  // Ctrl+Z types its control code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandForKey(c.Key, c.Shift), c.Command)
        << static_cast<int>(c.Key) << c.Shift.Shift << c.Shift.Ctrl << c.Shift.Alt;
  }
}

TEST_F(CanvasModelTest, StartNewFillsWithThePickerColours) {
  ArtBuffer.Encoding = TextEncoding::Utf8;
  ArtBuffer.ByteOrderMark = true;
  PlaceCursor({3, 3});
  Type("text");
  window.Fore = 4;
  window.Back = 1;
  canvas.pbNewClick();
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) ASSERT_EQ(ArtBuffer[col][row], (TArtCell{4, 1, ' '}));
  }
  // A fresh picture saves as 8-bit text, without a byte-order mark.
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_FALSE(ArtBuffer.ByteOrderMark);
  EXPECT_TRUE(window.UndoEnabled);
  EXPECT_EQ(window.FileName, "");
  EXPECT_EQ(canvas.Cursor(), HiddenCursor);
  EXPECT_TRUE(canvas.PendingRedraw().Everything());
}

TEST_F(CanvasModelTest, FocusChangesRedrawTheCursorCell) {
  PlaceCursor({8, 8});
  canvas.FocusChanged(false);
  EXPECT_EQ(canvas.TakeRedraw().Cells(), (std::vector<CellPos>{{8, 8}}));
  canvas.FocusChanged(false);
  EXPECT_TRUE(canvas.PendingRedraw().Empty());
}

// The current character: a character made current is what the brush paints, and a pick-up takes
// the character and both colours shown under the pointer; the listener hears of each change.
TEST_F(CanvasModelTest, APickUpMakesTheCellsCharacterAndColoursCurrent) {
  struct Counter : CharactersListener {
    void CharactersChanged() override { ++told; }
    int told = 0;
  } counter;
  canvas.AddCharactersListener(counter);
  SetCell(4, 2, 9, 4, 0x80);   // the euro sign of Windows-1252
  SetCell(5, 2, 3, 12, 0x03);  // a colour code
  canvas.ForgetHistory();

  EXPECT_TRUE(canvas.PickUp(XOf(4), YOf(2)));
  EXPECT_EQ(canvas.BrushCharacter(), U'\u20AC');
  EXPECT_EQ(window.Fore, 9);
  EXPECT_EQ(window.Back, 4);
  EXPECT_EQ(counter.told, 1);
  // A control code gives its colours but stays no brush character.
  EXPECT_TRUE(canvas.PickUp(XOf(5), YOf(2)));
  EXPECT_EQ(canvas.BrushCharacter(), U'\u20AC');
  EXPECT_EQ(window.Fore, 3);
  EXPECT_EQ(window.Back, 12);
  // Outside the picture nothing is picked.
  canvas.SetPictureSize({3, 3});
  EXPECT_FALSE(canvas.PickUp(XOf(4), YOf(2)));
  EXPECT_EQ(window.Fore, 3);

  canvas.SetCurrentCharacter(U'\u2665');
  canvas.SetCurrentCharacter(U'\t');
  EXPECT_EQ(canvas.BrushCharacter(), U'\u2665');
  EXPECT_EQ(counter.told, 2);
  canvas.RemoveCharactersListener(counter);
}

// F1 to F10 type the current set's characters at the cursor as typed keys do: a character that
// Windows-1252 holds keeps a Bytes picture so, any other makes it UTF-8 first.
TEST_F(CanvasModelTest, TheSetsCharactersTypeAtTheCursor) {
  CharacterSets sets{};
  sets[0] = CharacterSetOf("\u2591\u2592\u2593\u2588\u2580\u2584\u258C\u2590\u25A0\u00B7", {});
  sets[13] = CharacterSetOf("abcdefghij", {});
  canvas.SetSets(sets, 13);
  window.Fore = 5;
  PlaceCursor({2, 3});
  for (int key = 0; key < CharacterSetSize; ++key) canvas.TypeSetCharacter(key);
  EXPECT_EQ(RowText(3, 2, 11), "abcdefghij");
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(canvas.Cursor(), (CellPos{12, 3}));
  EXPECT_EQ(canvas.BrushCharacter(), U'j');

  canvas.ChooseSet(0);
  canvas.TypeSetCharacter(9);  // the middle dot, byte B7
  EXPECT_EQ(ArtBuffer[12][3], (TArtCell{5, 15, 0xB7}));
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  canvas.TypeSetCharacter(0);
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(ArtBuffer[13][3], (TArtCell{5, 15, U'\u2591'}));
  EXPECT_EQ(ArtBuffer[12][3].Ch, U'\u00B7');  // what it showed, now as its code point
  EXPECT_EQ(ArtBuffer[2][3].Ch, U'a');
  // All of it was one run of typing.
  canvas.pbUndoClick();
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);
  EXPECT_EQ(ArtBuffer[2][3], BlankCell);

  // A set not given types nothing.
  canvas.ChooseSet(5);
  PlaceCursor({0, 0});
  canvas.TypeSetCharacter(0);
  EXPECT_EQ(ArtBuffer[0][0], BlankCell);
  EXPECT_EQ(canvas.Cursor(), (CellPos{0, 0}));
}

// A set's key takes any character to type, not a blank or a control code.
TEST_F(CanvasModelTest, ASetsKeyTakesACharacter) {
  canvas.SetSets({}, 40);
  EXPECT_EQ(canvas.CurrentSet(), CharacterSetCount - 1);
  canvas.SetSetCharacter(2, 4, U'\u2665');
  canvas.SetSetCharacter(2, 5, U' ');
  canvas.SetSetCharacter(2, 6, U'\x03');
  canvas.SetSetCharacter(20, 0, U'x');
  canvas.SetSetCharacter(2, 10, U'x');
  CharacterSet expected{};
  expected[4] = U'\u2665';
  EXPECT_EQ(canvas.Sets()[2], expected);
  for (int set = 0; set < CharacterSetCount; ++set) {
    if (set != 2) {
      EXPECT_EQ(canvas.Sets()[static_cast<size_t>(set)], CharacterSet{}) << set;
    }
  }
  canvas.ChooseSet(2);
  PlaceCursor({1, 1});
  canvas.TypeSetCharacter(4);
  EXPECT_EQ(ArtBuffer[1][1].Ch, U'\u2665');
}

}  // namespace
}  // namespace vantile
