// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/fill_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tools/ink.h"
#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

// The colours of the letters of a picture written as rows: a is 2 on 3, b has a's foreground on
// another background, c another foreground on a's background, and . is the blank colours.
TArtCell CellOf(char letter) {
  switch (letter) {
    case 'a':
      return {2, 3, 'a'};
    case 'b':
      return {2, 4, 'b'};
    case 'c':
      return {1, 3, 'c'};
    default:
      return {BlankCell.Fore, BlankCell.Back, static_cast<char32_t>(letter)};
  }
}

TArtPicture PictureOf(const std::vector<std::string>& rows) {
  TArtPicture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) picture[col][row] = CellOf(rows[row][col]);
  }
  return picture;
}

// The fill gives the picked colours (9 on 5) to the cells marked # in filled and keeps their
// letters; every other cell stays as it was.
void ExpectFilled(const TArtPicture& after, const std::vector<std::string>& rows,
                  const std::vector<std::string>& filled) {
  const TArtPicture before = PictureOf(rows);
  for (int row = 0; row < before.Rows(); ++row) {
    for (int col = 0; col < before.Cols(); ++col) {
      const TArtCell was = before[col][row];
      const TArtCell expected = filled[row][col] == '#' ? TArtCell{9, 5, was.Ch} : was;
      EXPECT_EQ(after[col][row], expected) << col << "," << row;
    }
  }
}

TEST(FillToolTest, FillsTheFourConnectedCellsOfThePressedCellsColours) {
  const struct {
    const char* Name;
    std::vector<std::string> Rows;
    CellPos At;
    std::vector<std::string> Filled;
  } cases[] = {
      {"not through corners", {"aa.a", "a.a.", ".aaa"}, {0, 0}, {"##..", "#...", "...."}},
      {"a winding path", {"a.aaa", "a.a.a", "aaa.a"}, {4, 2}, {"#.###", "#.#.#", "###.#"}},
      {"another background stops it", {"aab", "aba", "baa"}, {0, 0}, {"##.", "#..", "..."}},
      {"another foreground stops it", {"aac", "aca", "caa"}, {2, 2}, {"...", "..#", ".##"}},
      {"the blank colours", {"..a", ".aa", "..."}, {0, 0}, {"##.", "#..", "###"}},
      {"around an island", {"....", ".aa.", "...."}, {3, 1}, {"####", "#..#", "####"}},
      {"one cell", {"bab", "bcb"}, {1, 0}, {".#.", "..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeToolHost host(PictureOf(c.Rows));
    EXPECT_TRUE(FillChanges(host, c.At));
    FillArea(host, c.At);
    ExpectFilled(host.Art, c.Rows, c.Filled);
    EXPECT_TRUE(host.OverlayCells.empty());
  }
}

// Nothing to do off the picture, or where the cell has the picked colours already; a cell with
// only one of them is filled.
TEST(FillToolTest, ChangesNothingOffThePictureOrInThePickedColours) {
  const std::vector<std::string> rows{"aab", "abb"};
  const struct {
    CellPos At;
    PickedColors Picked;
    bool Changes;
  } cases[] = {
      {{-1, 0}, {9, 5}, false}, {{3, 0}, {9, 5}, false}, {{0, 2}, {9, 5}, false},
      {{0, -1}, {9, 5}, false}, {{0, 0}, {2, 3}, false}, {{2, 1}, {2, 4}, false},
      {{0, 0}, {2, 4}, true},   {{0, 0}, {1, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.At.Col) + "," + std::to_string(c.At.Row));
    FakeToolHost host(PictureOf(rows));
    host.Picked = c.Picked;
    EXPECT_EQ(FillChanges(host, c.At), c.Changes);
    FillArea(host, c.At);
    EXPECT_EQ(host.Written.empty(), !c.Changes);
    EXPECT_EQ(host.Art == PictureOf(rows), !c.Changes);
  }
}

// As a tool, the press fills; moves and the release add nothing, and a press off the picture
// fills nothing.
TEST(FillToolTest, ThePressFillsAndNothingElseDoes) {
  const std::vector<std::string> rows{"aa.", "..a"};
  FakeToolHost host(PictureOf(rows));
  FillTool fill;
  fill.Pressed(host, std::nullopt, MouseButton::Left, {});
  EXPECT_TRUE(host.Written.empty());
  fill.Pressed(host, PointerCell{{1, 0}}, MouseButton::Left, {});
  fill.Moved(host, PointerCell{{2, 1}}, {});
  fill.Released(host, PointerCell{{2, 1}}, MouseButton::Left, {});
  ExpectFilled(host.Art, rows, {"##.", "..."});
  EXPECT_FALSE(fill.Overlay(host, {0, 0}));
  EXPECT_FALSE(fill.Cancel(host));
}

// With a mirror on, the tool also fills the mirror image of the area, whatever colours lie there,
// and keeps the characters; the canvas menu's FillArea fills the area alone.
TEST(FillToolTest, TheToolFillsTheMirrorImageToo) {
  const std::vector<std::string> rows{"aa...", "a.bb.", "....."};
  FakeToolHost host(PictureOf(rows));
  host.Chosen.MirrorColumns = true;
  FillTool fill;
  fill.Pressed(host, PointerCell{{0, 0}}, MouseButton::Left, {});
  ExpectFilled(host.Art, rows, {"##.##", "#...#", "....."});

  FakeToolHost menu(PictureOf(rows));
  menu.Chosen.MirrorColumns = true;
  FillArea(menu, {0, 0});
  ExpectFilled(menu.Art, rows, {"##...", "#....", "....."});
}

// Half-block pictures written as rows of pixels, two per cell: a letter is a pixel's palette
// index in hex, and each pair of rows is one row of cells.
TArtPicture PixelPicture(const std::vector<std::string>& pixel_rows) {
  TArtPicture picture(static_cast<int>(pixel_rows[0].size()),
                      static_cast<int>(pixel_rows.size() / 2), BlankCell);
  picture.Encoding = TextEncoding::Utf8;
  for (int row = 0; row < picture.Rows(); ++row) {
    for (int col = 0; col < picture.Cols(); ++col) {
      const auto pixel = [&](int pixel_row) {
        return static_cast<uint8_t>(
            std::stoi(std::string(1, pixel_rows[pixel_row][col]), nullptr, 16));
      };
      picture[col][row] = {pixel(2 * row), pixel(2 * row + 1), U'▀'};
    }
  }
  return picture;
}

std::vector<std::string> PixelRows(const TArtPicture& picture) {
  std::vector<std::string> rows;
  for (int row = 0; row < picture.Rows() * 2; ++row) {
    std::string text;
    for (int col = 0; col < picture.Cols(); ++col) {
      const HalfColors halves = HalfColorsOf({picture[col][row / 2], picture.Encoding});
      text += "0123456789abcdef"[row % 2 == 0 ? halves.Upper : halves.Lower];
    }
    rows.push_back(text);
  }
  return rows;
}

// In half-block mode the fill floods the pixels of one colour, 4-connected, across the halves of
// a cell and across cells, and each cell keeps its other pixel.
TEST(FillToolTest, InHalfBlockModeTheFillFloodsPixels) {
  const struct {
    const char* Name;
    std::vector<std::string> Pixels;
    PointerCell At;
    MouseButton Button;
    std::vector<std::string> Filled;
  } cases[] = {
      {"inside a ring",
       {"1111", "1001", "1001", "1111"},
       {{1, 0}, CellHalf::Lower},
       MouseButton::Left,
       {"1111", "1991", "1991", "1111"}},
      {"the ring itself, by the right button",
       {"1111", "1001", "1001", "1111"},
       {{0, 0}, CellHalf::Upper},
       MouseButton::Right,
       {"5555", "5005", "5005", "5555"}},
      {"not through corners",
       {"20", "02"},
       {{0, 0}, CellHalf::Upper},
       MouseButton::Left,
       {"90", "02"}},
      {"the picked colour already: nothing",
       {"99", "99"},
       {{0, 0}, CellHalf::Lower},
       MouseButton::Left,
       {"99", "99"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeToolHost host(PixelPicture(c.Pixels));
    host.Chosen.HalfBlock = true;
    FillTool fill;
    fill.Pressed(host, c.At, c.Button, {});
    EXPECT_EQ(PixelRows(host.Art), c.Filled);
  }
}

// The pixel fill of a picture of bytes makes it UTF-8 for its first half block, as typing one
// does; the letters of a cell count as its background.
TEST(FillToolTest, APixelFillOfBytesMakesThePictureUtf8) {
  TArtPicture picture(3, 1, TArtCell{1, 4, 'k'});
  FakeToolHost host(picture);
  host.Chosen.HalfBlock = true;
  host.Chosen.MirrorRows = true;
  FillTool fill;
  fill.Pressed(host, PointerCell{{1, 0}, CellHalf::Upper}, MouseButton::Left, {});
  EXPECT_EQ(host.Art.Encoding, TextEncoding::Utf8);
  EXPECT_EQ(host.Conversions, 1);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(host.Art[col][0], (TArtCell{9, 4, U'█'}));
}

}  // namespace
}  // namespace vantile
