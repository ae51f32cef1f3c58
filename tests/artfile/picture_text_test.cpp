// SPDX-License-Identifier: GPL-3.0-or-later
// The cells and terminal text of pictures set up cell by cell, in both encodings.
#include "artfile/picture_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

struct Cell {
  char32_t Ch;
  const char* Token;  // what cells prints for it in row 0, white on navy
  const char* Shown;  // what show prints for it, as UTF-8
};

class PictureTextTest : public testing::Test {
 protected:
  // Puts the cells along row 0 in white on navy and checks both outputs.
  static void Check(TextEncoding encoding, const std::vector<Cell>& cells) {
    TArtPicture picture(ArtCols, ArtRows, BlankCell);
    picture.Encoding = encoding;
    std::string tokens;
    std::string shown = "\x1b[38;2;255;255;255m\x1b[48;2;0;0;128m";
    for (size_t col = 0; col < cells.size(); ++col) {
      SetCell(picture, static_cast<int>(col), 0, 15, 4, cells[col].Ch);
      tokens += std::string(col ? " " : "") + cells[col].Token;
      shown += cells[col].Shown;
    }
    const std::string cells_text = CellsText(picture);
    EXPECT_EQ(cells_text.substr(0, cells_text.find(" 0f20")), tokens);
    const TGridRect row{0, 0, static_cast<int32_t>(cells.size()) - 1, 0};
    EXPECT_EQ(TerminalText(picture, row, ArtPalette), shown + "\x1b[0m\n");
  }
};

TEST_F(PictureTextTest, BytesPicturesPrintTheirBytes) {
  Check(TextEncoding::Bytes, {
                                 {'a', "f461", "a"},
                                 {0x01, "f401", "\xe2\x90\x81"},  // the control picture
                                 {0x7F, "f47f", "\xe2\x90\xa1"},
                                 {0x80, "f480", "\xe2\x82\xac"},  // the euro sign of cp1252
                                 {0x81, "f481", "\xef\xbf\xbd"},  // undefined in cp1252
                                 {0xDB, "f4db", "\xc3\x9b"},
                             });
}

TEST_F(PictureTextTest, Utf8PicturesPrintCodePointsFromU0080Up) {
  Check(TextEncoding::Utf8, {
                                {'a', "f461", "a"},
                                {0x01, "f401", "\xe2\x90\x81"},
                                {0x7F, "f47f", "\xe2\x90\xa1"},
                                {0xDB, "f4+00db", "\xc3\x9b"},
                                {0x2588, "f4+2588", "\xe2\x96\x88"},
                                {0x1F3A8, "f4+1f3a8", "\xf0\x9f\x8e\xa8"},
                                // C1 controls could start a terminal escape (U+009B is CSI).
                                {0x81, "f4+0081", "\xef\xbf\xbd"},
                                {0x9B, "f4+009b", "\xef\xbf\xbd"},
                                {0xD800, "f4+d800", "\xef\xbf\xbd"},
                            });
}

// The escapes give the colours of the palette handed in, for each colour change along a row.
TEST_F(PictureTextTest, TerminalColoursComeFromThePalette) {
  TArtPicture picture(ArtCols, ArtRows, BlankCell);
  SetCell(picture, 0, 0, palette::Red, palette::Navy, 'a');
  SetCell(picture, 1, 0, palette::Red, palette::White, 'b');
  const TGridRect row{0, 0, 1, 0};
  EXPECT_EQ(TerminalText(picture, row, OtherPalette),
            "\x1b[38;2;191;64;64m\x1b[48;2;64;64;192ma\x1b[48;2;191;191;191mb\x1b[0m\n");
  EXPECT_EQ(TerminalText(picture, row, ArtPalette),
            "\x1b[38;2;255;0;0m\x1b[48;2;0;0;128ma\x1b[48;2;255;255;255mb\x1b[0m\n");
}

}  // namespace
}  // namespace vantile
