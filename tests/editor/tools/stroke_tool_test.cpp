// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/stroke_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

constexpr ShiftState None{};

// A press at pressed, then a move to each position (none: off the picture), then the release.
void Stroke(ToolHost& host, std::optional<CellPos> pressed,
            const std::vector<std::optional<CellPos>>& moves) {
  StrokeTool stroke;
  stroke.Pressed(host, pressed, MouseButton::Left, None);
  for (const auto& move : moves) stroke.Moved(host, move, None);
  stroke.Released(host, moves.empty() ? pressed : moves.back(), MouseButton::Left, None);
}

// Fast strokes come as pointer jumps: every cell of the straight line between two pointer cells
// is painted, from the pressed cell on, and no cell beside it.
TEST(StrokeToolTest, PaintsTheWholeLineBetweenPointerCells) {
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

TEST(StrokeToolTest, KeepsTheCharactersInEitherEncoding) {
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
TEST(StrokeToolTest, CellsTakeTheColoursPickedWhenTheyArePainted) {
  FakeToolHost host(TArtPicture(8, 1, BlankCell));
  StrokeTool stroke;
  stroke.Pressed(host, CellPos{0, 0}, MouseButton::Left, None);
  stroke.Moved(host, CellPos{2, 0}, None);
  host.Picked = {4, 1};
  stroke.Moved(host, CellPos{5, 0}, None);
  EXPECT_EQ(host.Art[1][0], (TArtCell{9, 5, ' '}));
  EXPECT_EQ(host.Art[2][0], (TArtCell{4, 1, ' '}));  // the next line's start, painted again
  EXPECT_EQ(host.Art[5][0], (TArtCell{4, 1, ' '}));
  EXPECT_EQ(host.Art[6][0], BlankCell);
}

// A click paints nothing; the stroke shows only the picture and has nothing to take back.
TEST(StrokeToolTest, AClickPaintsNothingAndTheStrokeHasNoOverlay) {
  FakeToolHost host(TArtPicture(4, 4, BlankCell));
  StrokeTool stroke;
  stroke.Pressed(host, CellPos{1, 1}, MouseButton::Left, None);
  EXPECT_FALSE(stroke.Overlay(host, {1, 1}));
  EXPECT_FALSE(stroke.Cancel(host));
  stroke.Released(host, CellPos{1, 1}, MouseButton::Left, None);
  EXPECT_TRUE(host.Written.empty());
  EXPECT_TRUE(host.OverlayCells.empty());
}

}  // namespace
}  // namespace vantile
