// SPDX-License-Identifier: GPL-3.0-or-later
// The ANSI art writer: colour sequences, line ends, code page 437 and the SAUCE record, each read
// back by the ANSI reader.
#include "artfile/ansi_writer.h"

#include <gtest/gtest.h>

#include "art_fixtures.h"
#include "artfile/ansi_reader.h"
#include "artfile/art_formats.h"
#include "artfile/file_writing.h"
#include "artfile/sauce.h"
#include "model/code_page.h"

namespace vantile {
namespace {

using namespace testing_art;

// A picture of one row of cells on the ANSI blank.
TArtPicture Row(int cols, std::initializer_list<TArtCell> cells) {
  TArtPicture picture(cols, 1, AnsiBlankCell);
  picture.Encoding = TextEncoding::Utf8;
  int col = 0;
  for (const TArtCell& cell : cells) SetCell(picture, col++, 0, cell.Fore, cell.Back, cell.Ch);
  return picture;
}

TGridRect Whole(const TArtPicture& picture) {
  return {0, 0, picture.Cols() - 1, picture.Rows() - 1};
}

// The picture that text reads back as, at width columns.
TArtPicture ReadBack(const std::string& text, int cols, int rows, bool ice) {
  TArtPicture picture(cols, rows, AnsiBlankCell);
  MemorySource source(text);
  ParseAnsiArt(source, {.Width = cols, .IceColors = ice}, picture, Sizing::Fixed);
  return picture;
}

TEST(AnsiWriterTest, ColoursChangeByTheFewestParameters) {
  struct Case {
    std::vector<TArtCell> Cells;
    std::string Text;  // ending in a reset when the colours are not the blank's, for a terminal
  };
  const Case cases[] = {
      {{{Silver, Black, 'a'}}, "a\r\n"},
      {{{Maroon, Black, 'a'}}, "^[[31ma\r\n^[[0m"},
      {{{Red, Black, 'a'}}, "^[[1;31ma\r\n^[[0m"},
      {{{Gray, Black, 'a'}}, "^[[1;30ma\r\n^[[0m"},
      {{{White, Black, 'a'}}, "^[[1ma\r\n^[[0m"},
      {{{Silver, Navy, 'a'}}, "^[[44ma\r\n^[[0m"},
      {{{Silver, Blue, 'a'}}, "^[[5;44ma\r\n^[[0m"},
      {{{White, Yellow, 'a'}}, "^[[1;5;43ma\r\n^[[0m"},
      {{{Black, Silver, 'a'}}, "^[[30;47ma\r\n^[[0m"},
      // One sequence a change, none for the same colours again.
      {{{Maroon, Navy, 'a'}, {Maroon, Navy, 'b'}, {Green, Navy, 'c'}},
       "^[[31;44mab^[[32mc\r\n^[[0m"},
      // Bold and blink end only with a reset, which then sets what differs from the blank.
      {{{Red, Black, 'a'}, {Maroon, Black, 'b'}}, "^[[1;31ma^[[0;31mb\r\n^[[0m"},
      {{{Silver, Blue, 'a'}, {Silver, Navy, 'b'}}, "^[[5;44ma^[[0;44mb\r\n^[[0m"},
      {{{Red, Blue, 'a'}, {Silver, Black, 'b'}}, "^[[1;5;31;44ma^[[0mb\r\n"},
      // Turning them on needs no reset.
      {{{Maroon, Black, 'a'}, {Red, Blue, 'b'}}, "^[[31ma^[[1;5;44mb\r\n^[[0m"},
  };
  for (const Case& c : cases) {
    TArtPicture picture(static_cast<int>(c.Cells.size()) + 1, 1, AnsiBlankCell);
    picture.Encoding = TextEncoding::Utf8;
    for (size_t i = 0; i < c.Cells.size(); ++i) {
      SetCell(picture, static_cast<int>(i), 0, c.Cells[i].Fore, c.Cells[i].Back, c.Cells[i].Ch);
    }
    const std::string text = AnsiArtText(picture, Whole(picture));
    EXPECT_EQ(text, Art(c.Text)) << c.Text;
    EXPECT_EQ(ReadBack(text, picture.Cols(), 1, true), picture) << c.Text;
  }
}

TEST(AnsiWriterTest, EveryColourPairReadsBackWithIceColours) {
  // Column fore, row back, and each row once more backwards, so that every pair follows others.
  TArtPicture picture(32, 16, AnsiBlankCell);
  picture.Encoding = TextEncoding::Utf8;
  for (int back = 0; back < 16; ++back) {
    for (int fore = 0; fore < 16; ++fore) {
      SetCell(picture, fore, back, fore, back, 'A' + fore);
      SetCell(picture, 31 - fore, back, fore, back, 'a' + fore);
    }
  }
  const std::string file = AnsiArtFile(picture, Whole(picture), "20270101");
  EXPECT_EQ(ReadBack(file, 32, 16, true), picture);
  EXPECT_TRUE(UsesIceColors(picture, Whole(picture)));
  // Without a bright background the record does not ask for iCE colours.
  EXPECT_FALSE(UsesIceColors(picture, {0, 0, 31, 7}));
}

// ANSI art has 16 colours: a cell in one of the 99 IRC colours beyond them is written in the
// nearest of the 16, and a bright one asks for iCE colours as such.
TEST(AnsiWriterTest, ExtendedColoursBecomeTheNearestOfTheSixteen) {
  const TArtPicture extended = Row(4, {{52, 88, 'r'}, {56, 98, 'g'}, {88, 64, 'k'}});
  const TArtPicture sixteen = Row(4, {{palette::Red, palette::Black, 'r'},
                                      {palette::Lime, palette::White, 'g'},
                                      {palette::Black, palette::Red, 'k'}});
  EXPECT_EQ(AnsiArtFile(extended, Whole(extended), "20270101"),
            AnsiArtFile(sixteen, Whole(sixteen), "20270101"));
  EXPECT_TRUE(UsesIceColors(extended, {1, 0, 1, 0}));
}

// Pictures of many shapes, made of blanks, full rows and cells of every colour and byte: each
// reads back as itself, at its width, with the iCE colours its record asks for.
TEST(AnsiWriterTest, MixedPicturesReadBackAsThemselves) {
  uint32_t seed = 12345;
  const auto next = [&](uint32_t below) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 8) % below;
  };
  for (int round = 0; round < 200; ++round) {
    const int cols = 1 + static_cast<int>(next(12));
    const int rows = 1 + static_cast<int>(next(6));
    TArtPicture picture(cols, rows, AnsiBlankCell);
    picture.Encoding = TextEncoding::Utf8;
    for (int row = 0; row < rows; ++row) {
      const uint32_t kind = next(4);  // blank, full, blank-ended, mixed
      for (int col = 0; col < cols; ++col) {
        if (kind == 0 || (kind == 2 && col > cols / 2)) continue;
        const auto byte = static_cast<uint8_t>(next(256));
        const char32_t ch = Cp437Byte(Cp437ScreenChar(byte)) ? Cp437ScreenChar(byte) : U'x';
        SetCell(picture, col, row, static_cast<uint8_t>(next(16)), static_cast<uint8_t>(next(16)),
                next(3) == 0 ? U' ' : ch);
      }
    }
    const TGridRect whole = Whole(picture);
    const std::string file = AnsiArtFile(picture, whole, "20270101");
    EXPECT_EQ(ReadBack(file, cols, rows, UsesIceColors(picture, whole)), picture)
        << "round " << round << ": " << cols << " x " << rows;
  }
}

TEST(AnsiWriterTest, RowsEndWhereTheirTextEnds) {
  struct Case {
    const char* Why;
    TArtPicture Picture;
    std::string Text;
  };
  TArtPicture two_rows(3, 3, AnsiBlankCell);
  two_rows.Encoding = TextEncoding::Utf8;
  SetCell(two_rows, 0, 0, Silver, Black, 'a');
  SetCell(two_rows, 0, 2, Silver, Black, 'b');
  TArtPicture full_then_empty(2, 3, AnsiBlankCell);
  full_then_empty.Encoding = TextEncoding::Utf8;
  SetCell(full_then_empty, 0, 0, Silver, Black, 'a');
  SetCell(full_then_empty, 1, 0, Silver, Black, 'b');
  SetCell(full_then_empty, 0, 2, Silver, Black, 'c');
  const Case cases[] = {
      {"trailing blanks are left out", Row(5, {{Silver, Black, 'a'}, {Silver, Black, 'b'}}),
       "ab\r\n"},
      {"a blank row is only its line end", two_rows, "a\r\n\r\nb\r\n"},
      {"a space on another background is no blank",
       Row(4, {{Silver, Black, 'a'}, {Silver, Navy, ' '}}), "a^[[44m \r\n^[[0m"},
      {"nor one in another colour, which reads back so",
       Row(4, {{Silver, Black, 'a'}, {Maroon, Black, ' '}}), "a^[[31m \r\n^[[0m"},
      {"a row that fills the width has wrapped by itself",
       Row(2, {{Silver, Black, 'a'}, {Silver, Black, 'b'}}), "ab"},
      {"an empty row after it writes its first cell", full_then_empty, "ab \r\nc\r\n"},
  };
  for (const Case& c : cases) {
    const std::string text = AnsiArtText(c.Picture, Whole(c.Picture));
    EXPECT_EQ(text, Art(c.Text)) << c.Why;
    EXPECT_EQ(ReadBack(text, c.Picture.Cols(), c.Picture.Rows(), false), c.Picture) << c.Why;
  }
  // The part of a region outside the picture is left out.
  const TArtPicture picture = Row(3, {{Silver, Black, 'a'}});
  EXPECT_EQ(AnsiArtText(picture, {0, 4, 2, 8}), "");
  EXPECT_EQ(AnsiArtText(picture, {0, 0, 9, 3}), "a\r\n");
}

TEST(AnsiWriterTest, CharactersBecomeCodePage437OrAQuestionMark) {
  struct Case {
    char32_t Ch;
    int Byte;  // -1: none, written "?"
  };
  const Case cases[] = {
      {'a', 'a'},
      {U' ', ' '},
      {0x2588, 0xDB},
      {0x2580, 0xDF},
      {0x2591, 0xB0},
      {0x263A, 0x01},
      {0x2302, 0x7F},
      {0x00E9, 0x82},
      {0x00A0, 0xFF},
      {0x2022, 0x07},
      // Plainly the same shape.
      {0x25B6, 0x10},
      {0x25C0, 0x11},
      {0x256D, 0xDA},
      {0x2570, 0xC0},
      {0x25AA, 0xFE},
      // None, or a byte that viewers act on: TAB, LF, CR, SUB, ESC.
      {0x20AC, -1},
      {0x2598, -1},
      {0x1F600, -1},
      {0x25CB, -1},
      {0x25D9, -1},
      {0x266A, -1},
      {0x2192, -1},
      {0x2190, -1},
      {0, -1},
      {'\n', -1},
  };
  for (const Case& c : cases) {
    const std::optional<uint8_t> byte = Cp437Byte(c.Ch);
    EXPECT_EQ(byte ? int{*byte} : -1, c.Byte) << std::hex << static_cast<unsigned>(c.Ch);
  }

  TArtPicture picture = Row(5, {{Silver, Black, 'a'},
                                {Silver, Black, 0x20AC},
                                {Silver, Black, 0x2588},
                                {Silver, Black, 0x2598}});
  EXPECT_EQ(AnsiArtText(picture, Whole(picture)), "a?\xDB?\r\n");
  const Cp437Misses misses = CellsWithoutCp437(picture, Whole(picture));
  EXPECT_EQ(misses.Cells, 2);
  EXPECT_EQ(misses.First, 0x20AC);
  EXPECT_EQ(Cp437MissMessage(misses),
            "2 cells held characters that code page 437 of ANSI art lacks, the first U+20AC "
            "\"\xE2\x82\xAC\" at column 2, row 1: they were written as \"?\".");
  EXPECT_EQ(Cp437MissMessage(CellsWithoutCp437(picture, {2, 0, 4, 0})),
            "1 cell held a character that code page 437 of ANSI art lacks, U+2598 "
            "\"\xE2\x96\x98\" at column 4, row 1: it was written as \"?\".");
  EXPECT_EQ(Cp437MissMessage(CellsWithoutCp437(picture, {0, 0, 0, 0})), "");

  // An 8-bit picture's bytes are Windows-1252: é is in code page 437, € is not, nor a control.
  TArtPicture bytes(3, 1, {Silver, Black, ' '});
  SetCell(bytes, 0, 0, Silver, Black, 0xE9);
  SetCell(bytes, 1, 0, Silver, Black, 0x80);
  SetCell(bytes, 2, 0, Silver, Black, 0x02);
  EXPECT_EQ(AnsiArtText(bytes, Whole(bytes)), "\x82??");
}

TEST(AnsiWriterTest, TheRecordCarriesThePicturesInformation) {
  TArtPicture picture = Row(6, {{Silver, Black, 'a'}, {Silver, Blue, 'b'}});
  picture.Resize(6, 3, AnsiBlankCell);
  picture.Info.Title = "A title longer than the thirty-five bytes it has";
  picture.Info.Author = "Ana \xC3\xA9\xE2\x82\xAC";  // é is in code page 437, € is not
  picture.Info.Group = "Group";
  picture.Info.Comments = "first\n" + std::string(70, 'x') + "\n\nlast";
  const TGridRect region{0, 0, 4, 2};
  const std::string art = AnsiArtText(picture, region);
  const std::string file = AnsiArtFile(picture, region, "20270101");
  // The art, SUB, "COMNT" and five lines of 64 (70 x's take two), and the record.
  ASSERT_EQ(file.size(), art.size() + 1 + 5 + 5 * 64 + 128);
  EXPECT_EQ(file.substr(0, art.size()), art);
  EXPECT_EQ(file[art.size()], '\x1a');
  EXPECT_EQ(file.substr(art.size() + 1, 5 + 64), "COMNTfirst" + std::string(59, ' '));

  const std::string record = file.substr(file.size() - 128);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(7, 35), "A title longer than the thirty-five");
  EXPECT_EQ(record.substr(42, 20), "Ana \x82?" + std::string(14, ' '));
  EXPECT_EQ(record.substr(62, 20), "Group" + std::string(15, ' '));
  EXPECT_EQ(record.substr(82, 8), "20270101");

  ScratchDir dir;
  RecordingPrompter prompter;
  ASSERT_TRUE(WriteFileBytes(dir / "art.ans", file, prompter));
  const std::optional<SauceRecord> sauce = ReadSauce(dir / "art.ans");
  ASSERT_TRUE(sauce);
  EXPECT_TRUE(IsAnsiArt(*sauce));
  EXPECT_EQ(sauce->FileType, 1);
  EXPECT_EQ(sauce->Width, 5);
  EXPECT_EQ(sauce->Height, 3);
  EXPECT_TRUE(sauce->IceColors);
  EXPECT_EQ(sauce->FileSize, art.size());
  EXPECT_EQ(sauce->ArtSize, art.size() + 1);
  EXPECT_EQ(sauce->Comments,
            (std::vector<std::string>{"first", std::string(64, 'x'), "xxxxxx", "", "last"}));
  const PictureInfo info = SauceInfo(*sauce);
  EXPECT_EQ(info.Title, "A title longer than the thirty-five");
  EXPECT_EQ(info.Author, "Ana \xC3\xA9?");
  EXPECT_EQ(info.Group, "Group");
  EXPECT_EQ(info.Date, "20270101");
  EXPECT_EQ(info.Comments, "first\n" + std::string(64, 'x') + "\nxxxxxx\n\nlast");

  // A picture's own date stays; a record without comments has no block; without a bright
  // background no iCE colours.
  TArtPicture plain = Row(2, {{Silver, Black, 'a'}});
  plain.Info.Date = "19960704";
  const std::string plain_file = AnsiArtFile(plain, Whole(plain), "20270101");
  const std::string plain_record = plain_file.substr(plain_file.size() - 128);
  EXPECT_EQ(plain_file.size(), 3 + 1 + 128u);
  EXPECT_EQ(plain_record.substr(82, 8), "19960704");
  EXPECT_EQ(plain_record[104], 0);
  EXPECT_EQ(plain_record[105] & 1, 0);
  EXPECT_EQ(plain_record.substr(106, 8), std::string("IBM VGA\0", 8));
}

TEST(AnsiWriterTest, TheTableWritesAnsiForAnsNames) {
  const ArtFormat* ans = FindFormat("ans");
  ASSERT_NE(ans, nullptr);
  EXPECT_EQ(&FormatForFile("picture.ANS"), ans);
  TArtPicture picture = Row(3, {{Red, Black, 'a'}, {Silver, Black, 0x20AC}});
  const std::string file = ans->Write(picture, Whole(picture), {});
  const std::string record = file.substr(file.size() - 128);
  EXPECT_EQ(record.substr(82, 8), TodaysDate());
  EXPECT_EQ(file.substr(0, file.size() - 129), AnsiArtText(picture, Whole(picture)));
  EXPECT_EQ(ans->Changed(picture, Whole(picture)),
            Cp437MissMessage(CellsWithoutCp437(picture, Whole(picture))));
  EXPECT_EQ(FindFormat("irc")->Changed(picture, Whole(picture)), "");
}

}  // namespace
}  // namespace vantile
