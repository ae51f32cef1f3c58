// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/brush_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

constexpr ShiftState None{};

std::optional<PointerCell> On(std::optional<CellPos> cell, CellHalf half = CellHalf::Upper) {
  if (!cell) return std::nullopt;
  return PointerCell{*cell, half};
}

// A press at pressed, then a move to each position (none: off the picture), then the release.
void Stroke(ToolHost& host, std::optional<CellPos> pressed,
            const std::vector<std::optional<CellPos>>& moves,
            MouseButton button = MouseButton::Left) {
  BrushTool brush;
  brush.Pressed(host, On(pressed), button, None);
  for (const auto& move : moves) brush.Moved(host, On(move), None);
  brush.Released(host, On(moves.empty() ? pressed : moves.back()), button, None);
}

// Fast strokes come as pointer jumps: every cell of the straight line between two pointer cells
// is painted, from the pressed cell on, and no cell beside it.
TEST(BrushToolTest, PaintsTheWholeLineBetweenPointerCells) {
  const struct {
    const char* Name;
    std::optional<CellPos> Pressed;
    std::vector<std::optional<CellPos>> Moves;
    std::vector<CellPos> Painted;
  } cases[] = {
      {"across", CellPos{1, 2}, {CellPos{9, 2}}, CellLine({1, 2}, {9, 2})},
      {"back", CellPos{9, 2}, {CellPos{1, 2}}, CellLine({1, 2}, {9, 2})},
      {"down and up again",
       CellPos{5, 1},
       {CellPos{5, 8}, CellPos{5, 2}},
       CellLine({5, 1}, {5, 8})},
      {"steep",
       CellPos{0, 0},
       {CellPos{6, 3}},
       {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
      {"a bend",
       CellPos{3, 3},
       {CellPos{6, 6}, CellPos{9, 3}},
       {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 5}, {8, 4}, {9, 3}}},
      // The pointer off the picture paints nothing; back on, the line comes from where it left.
      {"out and back",
       CellPos{3, 3},
       {CellPos{6, 6}, std::nullopt, CellPos{9, 3}},
       {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 5}, {8, 4}, {9, 3}}},
      // Pressed off the picture: the first cell on it starts the line.
      {"pressed off", std::nullopt, {CellPos{4, 4}, CellPos{6, 4}}, {{4, 4}, {5, 4}, {6, 4}}},
      {"only off", CellPos{2, 2}, {std::nullopt, std::nullopt}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeToolHost host(TArtPicture(12, 10, BlankCell));
    Stroke(host, c.Pressed, c.Moves);
    for (int col = 0; col < 12; ++col) {
      for (int row = 0; row < 10; ++row) {
        const bool on_line =
            std::find(c.Painted.begin(), c.Painted.end(), CellPos{col, row}) != c.Painted.end();
        const TArtCell expected = on_line ? TArtCell{9, 5, ' '} : BlankCell;
        EXPECT_EQ(host.Art[col][row], expected) << col << "," << row;
      }
    }
  }
}

TEST(BrushToolTest, KeepsTheCharactersInEitherEncoding) {
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    TArtPicture picture(6, 2, BlankCell);
    picture.Encoding = encoding;
    const char32_t text[] = {'a', 0xE9, 27, 0,
                             encoding == TextEncoding::Utf8 ? U'\u2588' : char32_t{0x80}};
    for (int col = 0; col < 5; ++col) picture[col][1] = {3, 7, text[col]};
    FakeToolHost host(picture);
    Stroke(host, CellPos{0, 1}, {CellPos{5, 1}});
    for (int col = 0; col < 5; ++col) EXPECT_EQ(host.Art[col][1], (TArtCell{9, 5, text[col]}));
    EXPECT_EQ(host.Art[5][1], (TArtCell{9, 5, ' '}));
    EXPECT_EQ(host.Art.Encoding, encoding);
  }
}

// Each cell takes the colours picked when it is painted: a pick during the stroke shows from there.
TEST(BrushToolTest, CellsTakeTheColoursPickedWhenTheyArePainted) {
  FakeToolHost host(TArtPicture(8, 1, BlankCell));
  BrushTool brush;
  brush.Pressed(host, On(CellPos{0, 0}), MouseButton::Left, None);
  brush.Moved(host, On(CellPos{2, 0}), None);
  host.Picked = {4, 1};
  brush.Moved(host, On(CellPos{5, 0}), None);
  EXPECT_EQ(host.Art[1][0], (TArtCell{9, 5, ' '}));
  EXPECT_EQ(host.Art[2][0], (TArtCell{4, 1, ' '}));  // the next line's start, painted again
  EXPECT_EQ(host.Art[5][0], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(host.Art[6][0], BlankCell);
}

// A click paints nothing; the brush shows only the picture and has nothing to take back.
TEST(BrushToolTest, AClickPaintsNothingAndTheBrushHasNoOverlay) {
  FakeToolHost host(TArtPicture(4, 4, BlankCell));
  BrushTool brush;
  brush.Pressed(host, On(CellPos{1, 1}), MouseButton::Left, None);
  EXPECT_FALSE(brush.Overlay(host, {1, 1}));
  EXPECT_FALSE(brush.Cancel(host));
  brush.Released(host, On(CellPos{1, 1}), MouseButton::Left, None);
  EXPECT_TRUE(host.Written.empty());
  EXPECT_TRUE(host.OverlayCells.empty());
}

// The three toggles choose what of a cell the brush paints; the character is the brush's, stored
// as typing stores it: a byte where the picture's bytes hold it, else the picture becomes UTF-8.
TEST(BrushToolTest, TheTogglesChooseWhatACellTakes) {
  constexpr TArtCell Was{3, 7, 'q'};
  const struct {
    const char* Name;
    bool Fore, Back, Character;
    char32_t Brush;
    TextEncoding Picture;
    TArtCell Painted;
    TextEncoding After;
  } cases[] = {
      {"the colours, as the brush starts",
       true,
       true,
       false,
       U'x',
       TextEncoding::Bytes,
       {9, 5, 'q'},
       TextEncoding::Bytes},
      {"foreground only",
       true,
       false,
       false,
       U'x',
       TextEncoding::Bytes,
       {9, 7, 'q'},
       TextEncoding::Bytes},
      {"background only",
       false,
       true,
       false,
       U'x',
       TextEncoding::Bytes,
       {3, 5, 'q'},
       TextEncoding::Bytes},
      {"character only",
       false,
       false,
       true,
       U'x',
       TextEncoding::Bytes,
       {3, 7, 'x'},
       TextEncoding::Bytes},
      {"all three", true, true, true, U'x', TextEncoding::Bytes, {9, 5, 'x'}, TextEncoding::Bytes},
      {"nothing", false, false, false, U'x', TextEncoding::Bytes, Was, TextEncoding::Bytes},
      {"a code-page character as its byte",
       false,
       false,
       true,
       U'\u20AC',
       TextEncoding::Bytes,
       {3, 7, 0x80},
       TextEncoding::Bytes},
      {"a block makes the picture UTF-8",
       true,
       false,
       true,
       U'\u2592',
       TextEncoding::Bytes,
       {9, 7, U'\u2592'},
       TextEncoding::Utf8},
      {"a code point in a UTF-8 picture",
       false,
       false,
       true,
       U'\u20AC',
       TextEncoding::Utf8,
       {3, 7, U'\u20AC'},
       TextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TArtPicture picture(5, 1, Was);
    picture.Encoding = c.Picture;
    picture[4][0] = {3, 7, 0x80};  // a euro sign, to see that a conversion keeps it
    FakeToolHost host(picture);
    host.Chosen.PaintFore = c.Fore;
    host.Chosen.PaintBack = c.Back;
    host.Chosen.PaintCharacter = c.Character;
    host.Character = c.Brush;
    Stroke(host, CellPos{0, 0}, {CellPos{2, 0}});
    for (int col = 0; col <= 2; ++col) EXPECT_EQ(host.Art[col][0], c.Painted) << col;
    EXPECT_EQ(host.Art[3][0], Was);
    EXPECT_EQ(host.Art.Encoding, c.After);
    EXPECT_EQ(host.Conversions, c.Picture != c.After ? 1 : 0);
    if (c.After == TextEncoding::Utf8 && c.Picture == TextEncoding::Bytes) {
      EXPECT_EQ(host.Art[4][0].Ch, U'\u20AC');
    }
  }
}

// In half-block mode the brush paints the half of the cell under the pointer, and its lines run
// over pixels: a vertical move crosses both halves of every cell it passes.
TEST(BrushToolTest, InHalfBlockModeTheLineRunsOverPixels) {
  FakeToolHost host(TArtPicture(6, 4, BlankCell));
  host.Chosen.HalfBlock = true;
  BrushTool brush;
  brush.Pressed(host, On(CellPos{1, 0}, CellHalf::Lower), MouseButton::Left, None);
  brush.Moved(host, On(CellPos{1, 2}, CellHalf::Upper), None);  // pixels 1 to 4 of column 1
  brush.Moved(host, On(CellPos{4, 2}, CellHalf::Upper), None);  // pixel row 4, columns 1 to 4
  brush.Released(host, On(CellPos{4, 2}), MouseButton::Left, None);
  EXPECT_EQ(host.Art[1][0], (TArtCell{9, 15, U'\u2584'}));  // the lower half on white
  EXPECT_EQ(host.Art[1][1], (TArtCell{9, 15, U'\u2588'}));
  EXPECT_EQ(host.Art[1][2], (TArtCell{9, 15, U'\u2580'}));
  for (int col = 2; col <= 4; ++col) EXPECT_EQ(host.Art[col][2], (TArtCell{9, 15, U'\u2580'}));
  EXPECT_EQ(host.Art[1][3], BlankCell);
  EXPECT_EQ(host.Art[5][2], BlankCell);
  EXPECT_EQ(host.Art.Encoding, TextEncoding::Utf8);

  // The right button paints the background colour.
  host.Picked = {2, 6};
  BrushTool right;
  right.Pressed(host, On(CellPos{1, 1}, CellHalf::Lower), MouseButton::Right, None);
  right.Moved(host, On(CellPos{1, 1}, CellHalf::Lower), None);
  EXPECT_EQ(host.Art[1][1], (TArtCell{9, 6, U'\u2580'}));
}

// With a mirror on, each painted cell has its image across the picture's middle column or row (or
// both), and the brush's character faces the other way there.
TEST(BrushToolTest, MirroredStrokesPaintMirroredCharacters) {
  const struct {
    const char* Name;
    bool Columns, Rows;
    char32_t Brush;
    std::vector<std::pair<CellPos, char32_t>> Painted;
  } cases[] = {
      {"left-right",
       true,
       false,
       U'/',
       {{{1, 1}, U'/'}, {{2, 1}, U'/'}, {{7, 1}, U'\\'}, {{8, 1}, U'\\'}}},
      {"top-bottom",
       false,
       true,
       U'\u2580',
       {{{1, 1}, U'\u2580'}, {{2, 1}, U'\u2580'}, {{1, 3}, U'\u2584'}, {{2, 3}, U'\u2584'}}},
      {"both",
       true,
       true,
       U'\u250C',
       {{{1, 1}, U'\u250C'},
        {{2, 1}, U'\u250C'},
        {{8, 1}, U'\u2510'},
        {{7, 1}, U'\u2510'},
        {{1, 3}, U'\u2514'},
        {{2, 3}, U'\u2514'},
        {{8, 3}, U'\u2518'},
        {{7, 3}, U'\u2518'}}},
      {"a character that faces no way",
       true,
       false,
       U'o',
       {{{1, 1}, U'o'}, {{2, 1}, U'o'}, {{7, 1}, U'o'}, {{8, 1}, U'o'}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TArtPicture picture(10, 5, BlankCell);
    picture.Encoding = TextEncoding::Utf8;
    FakeToolHost host(picture);
    host.Chosen.PaintCharacter = true;
    host.Chosen.MirrorColumns = c.Columns;
    host.Chosen.MirrorRows = c.Rows;
    host.Character = c.Brush;
    Stroke(host, CellPos{1, 1}, {CellPos{2, 1}});
    TArtPicture expected = picture;
    for (const auto& [cell, ch] : c.Painted) expected[cell.Col][cell.Row] = {9, 5, ch};
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(host.Art[col][row], expected[col][row]) << col << "," << row;
      }
    }
  }
}

}  // namespace
}  // namespace vantile
