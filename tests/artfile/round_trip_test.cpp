// SPDX-License-Identifier: GPL-3.0-or-later
// What the writer writes, the reader reads back, cell for cell.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "art_fixtures.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "model/save_region.h"
#include "platform/cell_pos.h"

namespace vantile {
namespace {

using namespace testing_art;

class RoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }

  // Reads text back as a file without the .ans extension would be.
  static TArtPicture ReadBack(const std::string& text) {
    MemorySource source(text);
    ParseArt(source, ArtMode::Irc);
    return ArtBuffer;
  }

  // The cells of region, moved to the top-left corner of a cleared picture.
  static TArtPicture Moved(const TArtPicture& picture, const TGridRect& region) {
    TArtPicture moved = PictureOf({});
    for (int col = region.Left; col <= region.Right; ++col) {
      for (int row = region.Top; row <= region.Bottom; ++row) {
        moved[col - region.Left][row - region.Top] = picture[col][row];
      }
    }
    return moved;
  }
};

// Few colours, and many digits, commas and spaces, so that codes meet the characters that could
// join them.
TArtPicture RandomPicture(std::mt19937& random) {
  static const std::string Tricky = "0123456789,, ";
  std::uniform_int_distribution<int> color(0, 3);
  std::uniform_int_distribution<int> any_char(32, 255);
  std::uniform_int_distribution<int> percent(0, 99);
  const uint8_t palette[] = {Black, White, Red, Blue};
  TArtPicture picture;
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = 0; col < ArtCols; ++col) {
      const int roll = percent(random);
      const uint8_t ch = roll < 50 ? static_cast<uint8_t>(Tricky[roll % Tricky.size()])
                                   : static_cast<uint8_t>(any_char(random));
      picture[col][row] = {palette[color(random)], palette[color(random)], ch};
    }
  }
  return picture;
}

TEST_F(RoundTripTest, RandomPicturesComeBackCellForCell) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    const TArtPicture picture = RandomPicture(random);
    ArtBuffer = picture;
    const std::string text = ArtFileText({0, 0, ArtCols - 1, ArtRows - 1});
    ASSERT_EQ(Differences(picture, ReadBack(text)), "") << "round " << round;
  }
}

// Every pair of the 99 colours, each cell a digit, a comma or a letter after a change of either
// colour: the text reads back cell for cell and writes again byte for byte.
TEST_F(RoundTripTest, AllPairsOfTheNinetyNineColours) {
  ResizeArt(CellColorCount * 2, CellColorCount);
  const std::string chars = "7,a";
  for (int fore = 0; fore < CellColorCount; ++fore) {
    for (int back = 0; back < CellColorCount; ++back) {
      const int col = back * 2;
      SetCell(col, fore, static_cast<uint8_t>(fore), static_cast<uint8_t>(back),
              static_cast<uint8_t>(chars[(fore + back) % chars.size()]));
      SetCell(col + 1, fore, static_cast<uint8_t>(fore), static_cast<uint8_t>(back),
              static_cast<uint8_t>('0' + back % 10));
    }
  }
  const TArtPicture picture = ArtBuffer;
  const TGridRect whole{0, 0, picture.Cols() - 1, picture.Rows() - 1};
  const std::string text = ArtFileText(whole);
  ASSERT_EQ(Differences(picture, ReadBack(text)), "");
  EXPECT_EQ(Shown(ArtFileText(whole)), Shown(text));
}

TEST_F(RoundTripTest, ARegionComesBackAtTheTopLeft) {
  std::mt19937 random(7);
  ArtBuffer = RandomPicture(random);
  const TGridRect region{20, 10, 59, 29};
  const TArtPicture written = ArtBuffer;
  EXPECT_EQ(Differences(Moved(written, region), ReadBack(ArtFileText(region))), "");
}

TEST_F(RoundTripTest, ThroughFiles) {
  ScratchDir dir;
  std::mt19937 random(99);
  ArtBuffer = RandomPicture(random);
  const TArtPicture picture = ArtBuffer;
  SaveRegion = {0, 0, ArtCols - 1, ArtRows - 1};
  RecordingPrompter prompter;
  ASSERT_TRUE(WriteArtFile(dir / "art.txt", prompter));
  ClearArt();
  ReadArtFile(dir / "art.txt");
  EXPECT_EQ(Differences(picture, ArtBuffer), "");
}

// A cell holding NUL, LF or CR (typed with Ctrl+@ or Ctrl+J, or pasted) comes back as a space in
// its colours, and every other cell where it was: the picture keeps its shape.
TEST_F(RoundTripTest, CellsThatWouldCutTheFileComeBackAsSpaces) {
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    std::mt19937 random(31);
    TArtPicture picture = RandomPicture(random);
    picture.Encoding = encoding;
    if (encoding == TextEncoding::Utf8) picture[40][0].Ch = 0x2588;  // read back as UTF-8
    const std::pair<CellPos, char32_t> cutting[] = {
        {{0, 0}, 0},   {{1, 0}, 10},   {{2, 0}, 13},   {{79, 0}, 13}, {{0, 10}, 10},
        {{30, 20}, 0}, {{31, 20}, 10}, {{32, 20}, 13}, {{79, 49}, 0},
    };
    TArtPicture want = picture;
    for (const auto& [cell, ch] : cutting) {
      picture[cell.Col][cell.Row].Ch = ch;
      want[cell.Col][cell.Row].Ch = ' ';
    }
    const TGridRect all{0, 0, ArtCols - 1, ArtRows - 1};
    EXPECT_EQ(CellsWrittenAsSpace(picture, all), 9);
    EXPECT_EQ(Differences(want, ReadBack(ArtFileText(picture, all))), "")
        << (encoding == TextEncoding::Utf8 ? "Utf8" : "Bytes");
  }
}

// Where a digit or a comma would join a colour code and change its meaning, the writer spells the
// colours out, and the reader gives back exactly the cells that were written.
struct JoiningCase {
  const char* Name;
  std::vector<std::pair<CellPos, TArtCell>> Cells;
  TGridRect Region;
  std::string Text;  // with ^C for the colour byte
};

TEST_F(RoundTripTest, CodesThatADigitOrCommaWouldJoinComeBackAsWritten) {
  const JoiningCase cases[] = {
      // Black on white after another background is the lone reset byte, but not before a digit.
      {"digit after the reset",
       {{{0, 0}, {Red, Blue, 'a'}},
        {{1, 0}, {Black, White, '1'}},
        {{2, 0}, {Black, White, '2'}},
        {{3, 0}, {Black, White, 'x'}},
        {{0, 1}, {Red, Blue, 'b'}},
        {{1, 1}, {Black, White, 'y'}}},  // no digit: the lone byte
       {0, 0, 3, 1},
       "^C04,12a^C01,0012x\r\n^C04,12b^Cy  \r\n"},
      {"digit ending a row keeps its code in its row",
       {{{0, 0}, {Red, Blue, 'a'}}, {{1, 0}, {Black, White, '7'}}, {{0, 1}, {Black, White, 'y'}}},
       {0, 0, 1, 1},
       "^C04,12a^C01,007\r\ny \r\n"},
      // A comma after a foreground-only number, with a digit of the same colours next, would
      // start a background number.
      {"comma after a foreground code before a digit",
       {{{0, 0}, {Black, White, 'a'}},
        {{1, 0}, {Red, White, ','}},
        {{2, 0}, {Red, White, '5'}},
        {{3, 0}, {Blue, White, ','}},  // no digit after it: the short code
        {{4, 0}, {Blue, White, 'x'}}},
       {0, 0, 4, 0},
       "a^C04,00,5^C12,x\r\n"},
  };
  for (const JoiningCase& c : cases) {
    TArtPicture picture = PictureOf({});
    for (const auto& [cell, value] : c.Cells) picture[cell.Col][cell.Row] = value;
    const std::string text = ArtFileText(picture, c.Region);
    EXPECT_EQ(Shown(text), Shown(Art(c.Text))) << c.Name;
    MemorySource source(text);
    TArtPicture read;
    ParseArt(source, ArtMode::Irc, read);
    EXPECT_EQ(Differences(Moved(picture, c.Region), read), "") << c.Name;
  }
}

}  // namespace
}  // namespace vantile
