// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/fill_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  fill.Pressed(host, CellPos{1, 0}, MouseButton::Left, {});
  fill.Moved(host, CellPos{2, 1}, {});
  fill.Released(host, CellPos{2, 1}, MouseButton::Left, {});
  ExpectFilled(host.Art, rows, {"##.", "..."});
  EXPECT_FALSE(fill.Overlay(host, {0, 0}));
  EXPECT_FALSE(fill.Cancel(host));
}

}  // namespace
}  // namespace vantile
