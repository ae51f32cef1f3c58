// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/art_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>

#include "model/art_changes.h"

namespace vantile {
namespace {

class ArtBufferTest : public testing::Test {
 protected:
  // ArtBuffer is shared by all tests in the program, so each one starts from a blank picture of
  // the default size, whatever the test before drew or resized.
  void SetUp() override { ClearArt(); }
};

// How many cells differ from the blank cell.
int CountChangedCells() {
  int changed = 0;
  for (const TArtCell& cell : ArtBuffer.Cells()) changed += cell != BlankCell;
  return changed;
}

TEST_F(ArtBufferTest, ClearArtMakesEveryCellBlank) {
  SetCell(3, 4, 9, 2, 'x');
  // Written directly into the last column and row, so a clear that stops short of the far corner
  // would be noticed.
  ArtBuffer[79][49] = {1, 1, 0};
  ClearArt();
  EXPECT_EQ(CountChangedCells(), 0);
  // Spells out the blank cell's values, because CountChangedCells compares with BlankCell and
  // would not notice if that constant itself changed.
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{0, 15, 0x20}));
}

TEST_F(ArtBufferTest, SetCellIgnoresPositionsOutsideThePicture) {
  struct Case {
    int Col, Row;
    bool Stored;
  };
  // Columns run from 0 to 79 and rows from 0 to 49, so the cases sit on each edge and one step
  // past it, with the int extremes to catch arithmetic that overflows.
  const Case cases[] = {
      {80, 0, false},      {0, 50, false},      {-1, 3, false},    {3, -1, false},
      {INT_MIN, 0, false}, {0, INT_MAX, false}, {200, 100, false}, {79, 49, true},
      {0, 0, true},        {79, 0, true},       {0, 49, true},
  };
  for (const Case& c : cases) {
    ClearArt();
    SetCell(c.Col, c.Row, 9, 4, 'Q');
    if (c.Stored) {
      EXPECT_EQ(ArtBuffer[c.Col][c.Row], (TArtCell{9, 4, 'Q'})) << c.Col << "," << c.Row;
      // Exactly one changed cell means the write reached its target and nothing else.
      EXPECT_EQ(CountChangedCells(), 1) << c.Col << "," << c.Row;
    } else {
      // Counts over the whole picture, since a bad position could land in some other valid cell
      // instead of being dropped.
      EXPECT_EQ(CountChangedCells(), 0) << c.Col << "," << c.Row;
    }
  }
}

// A cell is smaller than its three fields side by side; every value a reader or a key can give
// still comes back as it went in, next to its neighbours.
TEST_F(ArtBufferTest, ACellKeepsEveryColourAndEveryCharacterExactly) {
  const TArtCell cases[] = {
      {0, 0, 0},        {255, 255, 0x10FFFF}, {99, 98, 0xFFFD}, {1, 254, 0xD7FF},
      {254, 1, 0xE000}, {15, 0, 0x1FFFF},     {0, 15, 0xFF},    {128, 127, 0x100},
      {7, 7, 0x10000},  {200, 100, 0xFFFF},   {3, 4, 0x10FFFE}, {0, 255, 0x80},
  };
  ResizeArt(MaxArtCols, MaxArtRows);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TArtCell& c = cases[i];
    // Far apart and side by side: the last columns and rows of the largest picture too.
    const int col = MaxArtCols - 1 - static_cast<int>(i);
    SetCell(col, MaxArtRows - 1, c.Fore, c.Back, c.Ch);
    SetCell(static_cast<int>(i), 0, c.Fore, c.Back, c.Ch);
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TArtCell& c = cases[i];
    const int col = MaxArtCols - 1 - static_cast<int>(i);
    for (const TArtCell& cell :
         {ArtBuffer[col][MaxArtRows - 1], ArtBuffer[static_cast<int>(i)][0]}) {
      EXPECT_EQ(cell.Fore, c.Fore) << i;
      EXPECT_EQ(cell.Back, c.Back) << i;
      EXPECT_EQ(cell.Ch, c.Ch) << i;
    }
  }
  EXPECT_EQ(ArtBuffer[std::size(cases)][0], BlankCell);
  EXPECT_EQ(ArtBuffer[MaxArtCols - 1][MaxArtRows - 2], BlankCell);
  TArtPicture copy = ArtBuffer;
  EXPECT_EQ(copy, ArtBuffer);
  // A character's lowest bit and its highest count, each alone.
  copy[1][0].Ch = cases[1].Ch ^ 1;
  EXPECT_NE(copy, ArtBuffer);
  copy[1][0].Ch = cases[1].Ch ^ 0x100000;
  EXPECT_NE(copy, ArtBuffer);
  copy[1][0].Ch = cases[1].Ch;
  EXPECT_EQ(copy, ArtBuffer);
}

TEST_F(ArtBufferTest, SetCellStoresColumnFirst) {
  SetCell(2, 7, 1, 2, 'a');
  EXPECT_EQ(ArtBuffer[2][7].Ch, 'a');
  EXPECT_EQ(ArtBuffer[7][2].Ch, ' ');
}

TEST_F(ArtBufferTest, RowIndentFindsTheFirstNonSpace) {
  struct Case {
    const char* Name;
    int Col;  // column of the one non-space, or -1 for a row of spaces
    uint8_t Ch;
    int Expected;
  };
  const Case cases[] = {
      {"row of spaces", -1, 0, 0},          {"letter in column 0", 0, 'A', 0},
      {"letter in column 79", 79, 'z', 79}, {"control code ends the scan", 12, 27, 12},
      {"byte 0 ends the scan", 5, 0, 5},    {"no-break space is not a space", 9, 0xA0, 9},
  };
  for (const Case& c : cases) {
    ClearArt();
    // The spaces get varying colours, so the scan has to go by the character alone and not by
    // comparing cells with BlankCell.
    for (int col = 0; col < ArtCols; ++col) SetCell(col, 6, col % 16, (col * 7) % 16, ' ');
    if (c.Col >= 0) SetCell(c.Col, 6, 0, 15, c.Ch);
    // A row of spaces gives 0, the same as a letter in column 0, so callers cannot tell the two
    // apart from the result.
    EXPECT_EQ(RowIndent(6), c.Expected) << c.Name;
  }
}

TEST_F(ArtBufferTest, RowIndentOfRowsOutsideThePictureIsZero) {
  // Twenty spaces and then letters in the last row: row 50 must give 0, where clamping it to row
  // 49 would give 20.
  for (int col = 0; col < ArtCols; ++col) SetCell(col, 49, 0, 15, col < 20 ? ' ' : 'x');
  EXPECT_EQ(RowIndent(49), 20);
  EXPECT_EQ(RowIndent(50), 0);
  EXPECT_EQ(RowIndent(-1), 0);
}

TEST_F(ArtBufferTest, CopyArtRoundTripRestoresEveryField) {
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      // The product wraps to a byte, so the characters cover far more than printable text: column
      // 79, row 49 gives 3871, stored as 31.
      SetCell(col, row, (col + row) % 16, (col * 3 + row) % 16, static_cast<uint8_t>(col * row));
    }
  }
  // A separate copy to compare with, so that the check does not rest on UndoBuffer, which is
  // itself under test.
  const TArtPicture before = ArtBuffer;
  CopyArt(UndoBuffer, ArtBuffer);
  ClearArt();
  // The picture now differs from the snapshot in blanked cells and in a drawn one, and copying
  // back has to overwrite both.
  SetCell(10, 10, 3, 3, '#');
  CopyArt(ArtBuffer, UndoBuffer);
  EXPECT_EQ(ArtBuffer, before);
}

TEST_F(ArtBufferTest, ResizingKeepsTheTopLeftCellsAndBlanksNewOnes) {
  SetCell(0, 0, 1, 2, 'a');
  SetCell(79, 49, 3, 4, 'z');
  SetCell(5, 7, 5, 6, 'm');
  // Drops the record of the three writes above, so the next take reports only what ResizeArt did.
  TakeArtChanges();
  ResizeArt(120, 60);
  EXPECT_TRUE(TakeArtChanges().Everything());
  EXPECT_EQ(ArtBuffer.Cols(), 120);
  EXPECT_EQ(ArtBuffer.Rows(), 60);
  EXPECT_EQ(ArtBuffer[79][49], (TArtCell{3, 4, 'z'}));
  EXPECT_EQ(ArtBuffer[5][7], (TArtCell{5, 6, 'm'}));
  EXPECT_EQ(ArtBuffer[119][59], BlankCell);
  SetCell(119, 59, 1, 1, 'q');  // writes reach the new cells, and no further
  SetCell(120, 0, 1, 1, 'q');
  EXPECT_EQ(ArtBuffer[119][59].Ch, U'q');
  // Six columns by eight rows leave cell (5, 7) as the new bottom right corner, the last one that
  // must survive, and 6 * 8 = 48 cells in all.
  ResizeArt(6, 8);
  EXPECT_EQ(ArtBuffer[5][7], (TArtCell{5, 6, 'm'}));
  EXPECT_EQ(ArtBuffer[0][0], (TArtCell{1, 2, 'a'}));
  EXPECT_EQ(ArtBuffer.Cells().size(), 48u);
  ClearArt();  // back to the default size
  EXPECT_EQ(ArtBuffer.Cols(), ArtCols);
  EXPECT_EQ(ArtBuffer.Rows(), ArtRows);
}

// A picture resized in place, one step after another in each of the ways its sides can change:
// every cell it keeps is where it was, every other one takes the fill, whatever its memory held
// from a larger size before.
TEST(TArtPictureTest, ResizesInPlaceKeepingEveryCellItKeeps) {
  const ArtSize steps[] = {{7, 5},  {13, 5}, {13, 9}, {20, 3}, {4, 11}, {4, 2},
                           {30, 8}, {30, 8}, {2, 30}, {40, 1}, {1, 1},  {9, 9}};
  TArtPicture picture(5, 4);
  // Cell (col, row) of the picture before a step holds its own position as a character.
  const auto mark = [](TArtPicture& p) {
    for (int row = 0; row < p.Rows(); ++row) {
      for (int col = 0; col < p.Cols(); ++col) p[col][row] = {1, 2, char32_t(col * 100 + row)};
    }
  };
  const TArtCell fill{3, 4, '.'};
  for (const ArtSize size : steps) {
    mark(picture);
    const ArtSize before{picture.Cols(), picture.Rows()};
    picture.Resize(size.Cols, size.Rows, fill);
    ASSERT_EQ(picture.Cols(), size.Cols);
    ASSERT_EQ(picture.Rows(), size.Rows);
    ASSERT_EQ(picture.Cells().size(), size_t(size.Cols) * size.Rows);
    for (int row = 0; row < size.Rows; ++row) {
      for (int col = 0; col < size.Cols; ++col) {
        const bool kept = col < before.Cols && row < before.Rows;
        const TArtCell want = kept ? TArtCell{1, 2, char32_t(col * 100 + row)} : fill;
        ASSERT_EQ(picture[col][row], want)
            << ArtSizeText(before) << " to " << ArtSizeText(size) << ", cell " << col << "," << row;
      }
    }
  }
}

TEST(TArtPictureTest, GrowsAtLeastTwofoldUpToTheLargestPicture) {
  TArtPicture picture;
  EXPECT_TRUE(picture.GrowToHold(80, 10, BlankCell));
  EXPECT_EQ(picture.Cols(), 160);
  EXPECT_EQ(picture.Rows(), ArtRows);
  EXPECT_TRUE(picture.GrowToHold(900, 1990, BlankCell));
  EXPECT_EQ(picture.Cols(), 901);
  EXPECT_EQ(picture.Rows(), 1991);
  EXPECT_TRUE(picture.GrowToHold(950, 0, BlankCell));
  EXPECT_EQ(picture.Cols(), MaxArtCols);
  EXPECT_FALSE(picture.GrowToHold(MaxArtCols, 0, BlankCell));
  EXPECT_FALSE(picture.GrowToHold(0, MaxArtRows, BlankCell));
  EXPECT_FALSE(picture.GrowToHold(-1, 0, BlankCell));
  EXPECT_EQ(picture.Rows(), 1991);

  // Up to a smaller largest size, and never beyond the largest picture for a larger one.
  TArtPicture small(20, 10);
  EXPECT_TRUE(small.GrowToHold(25, 12, BlankCell, {30, 15}));
  EXPECT_EQ(small.Cols(), 30);
  EXPECT_EQ(small.Rows(), 15);
  EXPECT_FALSE(small.GrowToHold(30, 0, BlankCell, {30, 15}));
  EXPECT_FALSE(small.GrowToHold(0, 15, BlankCell, {30, 15}));
  EXPECT_FALSE(small.GrowToHold(MaxArtCols, 0, BlankCell, {MaxArtCols + 5, MaxArtRows}));
  EXPECT_EQ(small.Cols(), 30);
}

TEST(ArtSizeTest, ReadsColumnsByRows) {
  // The largest size is accepted and one more in either direction is not. Leading zeros are
  // allowed, but the separator must be a small x, and spaces, signs or trailing text refuse the
  // whole string.
  const struct {
    const char* Text;
    std::optional<ArtSize> Size;
  } cases[] = {
      {"80x50", ArtSize{80, 50}},
      {"1x1", ArtSize{1, 1}},
      {"1000x2000", ArtSize{1000, 2000}},
      {"0160x0200", ArtSize{160, 200}},
      {"1001x50", std::nullopt},
      {"80x2001", std::nullopt},
      {"0x50", std::nullopt},
      {"80x", std::nullopt},
      {"x50", std::nullopt},
      {"80X50", std::nullopt},
      {" 80x50", std::nullopt},
      {"80x50x2", std::nullopt},
      {"-1x50", std::nullopt},
      {"99999x1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseArtSize(c.Text), c.Size) << c.Text;
  // The text has no padding, so a size read from "0160x0200" is written back in its short form.
  EXPECT_EQ(ArtSizeText({160, 200}), "160x200");
}

}  // namespace
}  // namespace vantile
