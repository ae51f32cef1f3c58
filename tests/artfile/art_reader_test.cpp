// SPDX-License-Identifier: GPL-3.0-or-later
#include "artfile/art_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "art_fixtures.h"
#include "model/art_history.h"
#include "model/save_region.h"
#include "platform/app_error.h"
#include "tests/artfile/slow_irc_reader.h"

namespace vantile {
namespace {

using namespace testing_art;

struct ParseCase {
  std::string Input;  // in the notation of Art()
  std::vector<CellRun> Cells;
  TextEncoding Encoding = TextEncoding::Bytes;  // of the picture; a Utf8 run's Chars are UTF-8
  bool ByteOrderMark = false;
};

class ArtReaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    SaveRegion = {0, 0, 0, 0};
  }

  // Whole, and in blocks of one and two bytes, the way a file may arrive.
  static void ExpectParses(ArtMode mode, const std::string& bytes,
                           const std::vector<CellRun>& cells,
                           TextEncoding encoding = TextEncoding::Bytes,
                           bool byte_order_mark = false) {
    TArtPicture want = PictureOf(cells, encoding);
    want.ByteOrderMark = byte_order_mark;
    for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{1}, size_t{2}}) {
      MemorySource source(bytes, block);
      ParseArt(source, mode);
      EXPECT_EQ(Differences(want, ArtBuffer), "")
          << Shown(bytes.substr(0, 60)) << " in blocks of " << block;
    }
  }
  static void ExpectParsesAll(ArtMode mode, const std::vector<ParseCase>& cases) {
    for (const ParseCase& c : cases) {
      ExpectParses(mode, Art(c.Input), c.Cells, c.Encoding, c.ByteOrderMark);
    }
  }
};

TEST_F(ArtReaderTest, IrcText) {
  ExpectParsesAll(ArtMode::Irc,
                  {
                      {"^C4,12x", {{0, 0, Red, Blue, "x"}}},
                      {"^C123x", {{0, 0, Blue, White, "3x"}}},
                      {"^C,5", {{0, 0, Black, White, ",5"}}},
                      {"^C4x", {{0, 0, Red, White, "x"}}},
                      {"^C04,x", {{0, 0, Red, White, ",x"}}},
                      {"^C04,5x", {{0, 0, Red, Maroon, "x"}}},
                      {"^C1,234x", {{0, 0, Black, 23, "4x"}}},
                      {"^C12,345x", {{0, 0, Blue, 34, "5x"}}},
                      {"a^Cb", {{0, 0, Black, White, "ab"}}},
                      {"^C04\r\nx", {{0, 1, Black, White, "x"}}},
                      {"^C04^Bx", {{0, 0, Red, White, "x"}}},
                      {"^C4^Cx", {{0, 0, Black, White, "x"}}},
                      {"^C04^C12x", {{0, 0, Blue, White, "x"}}},
                      {"1,2", {{0, 0, Black, White, "1,2"}}},
                      {"ab^@cd", {{0, 0, Black, White, "ab"}}},
                      {"a\tb\rc", {{0, 0, Black, White, "abc"}}},
                      {"", {}},
                      {"a\nb", {{0, 0, Black, White, "a"}, {0, 1, Black, White, "b"}}},
                      {"^C04a\r\nb", {{0, 0, Red, White, "a"}, {0, 1, Black, White, "b"}}},
                      {"x^C", {{0, 0, Black, White, "x"}}},
                      {"^C4^C,5x", {{0, 0, Black, White, ",5x"}}},
                      // ESC is just a control byte outside ANSI files.
                      {"^[1;31mX", {{0, 0, Black, White, "1;31mX"}}},
                      {"\xe9\xff\x80", {{0, 0, Black, White, "\xe9\xff\x80"}}},
                  });
}

// ANSI art: code page 437, the sequences of the art scene, rows that wrap at the width. Cells the
// file never writes stay silver-on-black spaces; "^[" is ESC, "^@" NUL.
TEST_F(ArtReaderTest, AnsiArt) {
  const std::string full_row(80, 'a');
  const struct {
    std::string Input;
    std::vector<CellRun> Cells;  // UTF-8 characters
    AnsiOptions Options = {};
  } cases[] = {
      {"ab\r\ncd", {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cd"}}},
      // A line feed alone ends a line too; a CR alone is skipped, as viewers do.
      {"ab\ncd\re", {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cde"}}},
      // Colours: bold brightens, 22 and 0 take it back, reverse swaps, 39 and 49 are the defaults.
      {"^[[1;31mX^[[0mY", {{0, 0, Red, Black, "X"}, {1, 0, Silver, Black, "Y"}}},
      {"^[[31;1mA^[[22mB^[[mC",
       {{0, 0, Red, Black, "A"}, {1, 0, Maroon, Black, "B"}, {2, 0, Silver, Black, "C"}}},
      {"^[[44;37mA^[[7mB^[[27;39;49mC",
       {{0, 0, Silver, Navy, "A"}, {1, 0, Navy, Silver, "B"}, {2, 0, Silver, Black, "C"}}},
      {"^[[92;105mA^[[1;30mB", {{0, 0, Lime, Fuchsia, "A"}, {1, 0, Gray, Fuchsia, "B"}}},
      {"^[[38;5;196mA^[[48;2;0;0;250mB^[[38;5;3;48;5;244mC",
       {{0, 0, Red, Black, "A"}, {1, 0, Red, Blue, "B"}, {2, 0, Olive, Gray, "C"}}},
      // 256 and 24-bit colours take the nearest of the 16, or of the 99 when asked to; a colour
      // that is one of the 16 stays it.
      {"^[[38;5;208;48;5;236mA^[[38;2;255;89;89mB^[[38;5;196mC",
       {{0, 0, Yellow, Black, "A"}, {1, 0, Red, Black, "BC"}}},
      {"^[[38;5;208;48;5;236mA^[[38;2;255;89;89mB^[[38;5;196mC",
       {{0, 0, 53, 91, "A"}, {1, 0, 64, 91, "B"}, {2, 0, Red, 91, "C"}},
       {.Colors = ColorDepth::NinetyNine}},
      // Blink is a bright background only with iCE colours.
      {"^[[5;41mA^[[25mB", {{0, 0, Silver, Maroon, "AB"}}},
      {"^[[5;41mA^[[25mB",
       {{0, 0, Silver, Red, "A"}, {1, 0, Silver, Maroon, "B"}},
       {.IceColors = true}},
      // The cursor.
      {"^[[5CX", {{5, 0, Silver, Black, "X"}}},
      {"ab^[[2DX", {{0, 0, Silver, Black, "Xb"}}},
      {"^[[3BX^[[2AY", {{0, 3, Silver, Black, "X"}, {1, 1, Silver, Black, "Y"}}},
      {"a^[[9AX", {{0, 0, Silver, Black, "aX"}}},
      {"^[[3;10HX^[[HY^[[0;0fZ", {{9, 2, Silver, Black, "X"}, {0, 0, Silver, Black, "Z"}}},
      {"a^[[sbc^[[uX", {{0, 0, Silver, Black, "aXc"}}},
      {"a\tb^[[200CX^[[99;999HY",
       {{0, 0, Silver, Black, "a"},
        {8, 0, Silver, Black, "b"},
        {79, 0, Silver, Black, "X"},
        {79, 98, Silver, Black, "Y"}}},
      // A character in the last column moves on to the next row at once.
      {full_row + "X", {{0, 0, Silver, Black, full_row}, {0, 1, Silver, Black, "X"}}},
      {full_row + "\r\nY", {{0, 0, Silver, Black, full_row}, {0, 2, Silver, Black, "Y"}}},
      {"abcdef", {{0, 0, Silver, Black, "abc"}, {0, 1, Silver, Black, "def"}}, {.Width = 3}},
      {std::string(100, 'a'), {{0, 0, Silver, Black, std::string(100, 'a')}}, {.Width = 100}},
      {std::string(1200, 'a'),
       {{0, 0, Silver, Black, std::string(MaxArtCols, 'a')}},
       {.Width = 1200}},
      // Erasing: the whole picture to the blank, a line from the cursor in the background.
      {"^[[41mabc^[[2JX", {{0, 0, Silver, Maroon, "X"}}},
      {"abcdef^[[3D^[[44m^[[K",
       {{0, 0, Silver, Black, "abc"}, {3, 0, Silver, Navy, std::string(77, ' ')}}},
      {"abcdef^[[3D^[[44m^[[1K", {{0, 0, Silver, Navy, "    "}, {4, 0, Silver, Black, "ef"}}},
      {"ab\r\nabcdef^[[3D^[[44m^[[1J",
       {{0, 0, Silver, Navy, "  "},
        {2, 0, Silver, Navy, std::string(78, ' ')},
        {0, 1, Silver, Navy, "    "},
        {4, 1, Silver, Black, "ef"}}},
      // Characters: code page 437 with its pictures for control codes; NUL is a blank, SUB ends.
      {"\xdb\xdf\xdc\xb0\xcd", {{0, 0, Silver, Black, "\u2588\u2580\u2584\u2591\u2550"}}},
      {"^C4x\x01\x7f",
       {{0, 0, Silver, Black,
         "\u2665"
         "4x\u263a\u2302"}}},
      {"a^@b^[[41m^@", {{0, 0, Silver, Black, "a b"}, {3, 0, Silver, Maroon, " "}}},
      {"ab\x1a"
       "cd",
       {{0, 0, Silver, Black, "ab"}}},
      // Other sequences are read to their end and dropped, a cut one too.
      {"^[]0;title\x07X^[]2;t^[\\Y^[[?25lZ^[(BW", {{0, 0, Silver, Black, "XYZW"}}},
      {"ab^[[1;3", {{0, 0, Silver, Black, "ab"}}},
      {"ab^[", {{0, 0, Silver, Black, "ab"}}},
      {"a^[[\r\nb", {{0, 1, Silver, Black, "b"}, {0, 0, Silver, Black, "a"}}},
  };
  for (const auto& c : cases) {
    const std::string bytes = Art(c.Input);
    const TArtPicture want = PictureOf(c.Cells, TextEncoding::Utf8, AnsiBlankCell);
    for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{1}}) {
      MemorySource source(bytes, block);
      ParseArt(source, ArtMode::Ansi, c.Options);
      EXPECT_EQ(Differences(want, ArtBuffer), "") << Shown(bytes.substr(0, 60));
    }
  }
}

// A sequence of any length is read in the same memory, and its numbers are capped.
TEST_F(ArtReaderTest, AnsiSequencesOfAnyLength) {
  const std::string sequence =
      "^[[" + std::string(100000, '1') + ";" + std::string(5000, ';') + "mX";
  const std::string bytes = Art(sequence);
  MemorySource source(bytes);
  ParseArt(source, ArtMode::Ansi);
  EXPECT_EQ(Differences(PictureOf({{0, 0, Silver, Black, "X"}}, TextEncoding::Utf8, AnsiBlankCell),
                        ArtBuffer),
            "");
}

// A string (ESC ] to BEL or ESC \) is dropped up to 64 KiB; past that it is cut off there and
// what follows is art again, so one that never ends leaves the rest of the file to read as art.
TEST_F(ArtReaderTest, AnsiStringsEndAt64KiB) {
  const std::string longest(64 * 1024, 'x');
  const struct {
    std::string Bytes;
    std::vector<CellRun> Cells;
  } cases[] = {
      {"\x1b]" + longest + "\x07XY", {{0, 0, Silver, Black, "XY"}}},
      {"\x1b]" + longest + "\x1b\\XY", {{0, 0, Silver, Black, "XY"}}},
      {"\x1b]" + longest + "XY", {{0, 0, Silver, Black, "XY"}}},
      {"\x1b]" + longest + "x\x1b[31mY", {{0, 0, Silver, Black, "x"}, {1, 0, Maroon, Black, "Y"}}},
      // A second string starts its count again.
      {"\x1b]" + longest + "\x07\x1b]" + longest + "\x07Z", {{0, 0, Silver, Black, "Z"}}},
  };
  for (const auto& c : cases) {
    const TArtPicture want = PictureOf(c.Cells, TextEncoding::Utf8, AnsiBlankCell);
    for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{1000}}) {
      MemorySource source(c.Bytes, block);
      ParseArt(source, ArtMode::Ansi);
      EXPECT_EQ(Differences(want, ArtBuffer), "") << Shown(c.Bytes.substr(c.Bytes.size() - 20));
    }
  }

  // The sparse file of a string that never ends: its NULs fill the largest picture with blanks,
  // and as many rows again are counted as left out below it; the reading stops there, having read
  // no more than that.
  const std::string endless = "\x1b]" + std::string(16 << 20, '\0');
  MemorySource source(endless);
  ParseArt(source, ArtMode::Ansi);
  EXPECT_LE(source.Position(), 2 + longest.size() + size_t{ArtCols} * 2 * MaxArtRows + 1);
  EXPECT_EQ(ArtBuffer.Rows(), MaxArtRows);
}

// Colour codes as IRC clients read them.
TEST_F(ArtReaderTest, ColourCodesEndWhereTheyCannotGoOn) {
  ExpectParsesAll(
      ArtMode::Irc,
      {
          // Two digits at most on each side.
          {"^C1,013", {{0, 0, Black, Black, "3"}}},
          {"^C04\xe2\x96\x88"
           "5",
           {{0, 0, Red, White,
             "\xe2\x96\x88"
             "5"}},
           TextEncoding::Utf8},
          {"^C4,1\xe2\x96\x88", {{0, 0, Red, Black, "\xe2\x96\x88"}}, TextEncoding::Utf8},
          {"^C1,0\xe2\x96\x88", {{0, 0, Black, White, "\xe2\x96\x88"}}, TextEncoding::Utf8},
          // A formatting code, another Ctrl-C or the line's end ends a code.
          {"^C6^B6,7", {{0, 0, Purple, White, "6,7"}}},
          {"^C12,12^C4x", {{0, 0, Red, Blue, "x"}}},
          {"^C4\r\nab", {{0, 1, Black, White, "ab"}}},
          {"^C4,\r\nab", {{0, 0, Red, White, ","}, {0, 1, Black, White, "ab"}}},
          {"^C4,", {{0, 0, Red, White, ","}}},
          // Ctrl-O: the line's start colours, reverse off.
          {"^C4,2a^Ob", {{0, 0, Red, Navy, "a"}, {1, 0, Black, White, "b"}}},
          {"^C4,2^Va^Ob", {{0, 0, Navy, Red, "a"}, {1, 0, Black, White, "b"}}},
          // Ctrl-V swaps the colours each cell is placed with, until the line ends.
          {"^C4,2a^Vb^C3c",
           {{0, 0, Red, Navy, "a"}, {1, 0, Navy, Red, "b"}, {2, 0, Navy, Green, "c"}}},
          {"^Va^Vb\nc^V",
           {{0, 0, White, Black, "a"}, {1, 0, Black, White, "b"}, {0, 1, Black, White, "c"}}},
          {"^Va\nb", {{0, 0, White, Black, "a"}, {0, 1, Black, White, "b"}}},
          // 99 is the line's start colour; 16-98 are the extended colours of those numbers, alone,
          // in a pair and before a digit.
          {"^C4,2a^C99b^C4,99c",
           {{0, 0, Red, Navy, "a"}, {1, 0, Black, Navy, "b"}, {2, 0, Red, White, "c"}}},
          {"^C52,88x", {{0, 0, 52, 88, "x"}}},
          {"^C16,98x", {{0, 0, 16, 98, "x"}}},
          {"^C28,40x^C66y^C96z", {{0, 0, 28, 40, "x"}, {1, 0, 66, 40, "y"}, {2, 0, 96, 40, "z"}}},
          {"^C521^C52,881^C99,521",
           {{0, 0, 52, White, "1"}, {1, 0, 52, 88, "1"}, {2, 0, Black, 52, "1"}}},
          {"^C2,525^C16,5^C4,16x", {{0, 0, Navy, 52, "5"}, {1, 0, Red, 16, "x"}}},
      });
}

// The encoding is decided once per file, over what the reader reads.
TEST_F(ArtReaderTest, DecidesTheEncodingOncePerFile) {
  // As many rows as the largest picture holds: a character below them ends the text.
  const std::string all_rows = [] {
    std::string rows;
    for (int row = 0; row < MaxArtRows; ++row) rows += "a\r\n";
    return rows;
  }();
  std::vector<CellRun> a_rows;
  for (int row = 0; row < MaxArtRows; ++row) a_rows.push_back({0, row, Black, White, "a"});
  std::vector<CellRun> a_rows_then_block = a_rows;
  a_rows_then_block[0].Chars = "a\xe2\x96\x88";

  ExpectParsesAll(
      ArtMode::Irc,
      {
          {"\xe2\x96\x88\xe2\x96\x80",
           {{0, 0, Black, White, "\xe2\x96\x88\xe2\x96\x80"}},
           TextEncoding::Utf8},
          {"\xdb\xdb", {{0, 0, Black, White, "\xdb\xdb"}}},
          {"\xc3\xa9t\xc3\xa9", {{0, 0, Black, White, "\xc3\xa9t\xc3\xa9"}}, TextEncoding::Utf8},
          {"ascii", {{0, 0, Black, White, "ascii"}}},
          // Anything that is not well-formed UTF-8 makes the whole file bytes.
          {"\xe2\x96\x88\xe2\x96", {{0, 0, Black, White, "\xe2\x96\x88\xe2\x96"}}},
          {"\xe2\x96\r\n", {{0, 0, Black, White, "\xe2\x96"}}},
          {"\xc0\x80", {{0, 0, Black, White, "\xc0\x80"}}},
          {"\xe0\x80\xaf", {{0, 0, Black, White, "\xe0\x80\xaf"}}},
          {"\xed\xa0\x80", {{0, 0, Black, White, "\xed\xa0\x80"}}},
          {"\xf4\x90\x80\x80", {{0, 0, Black, White, "\xf4\x90\x80\x80"}}},
          {"\xf5\x80\x80\x80", {{0, 0, Black, White, "\xf5\x80\x80\x80"}}},
          {"\xe2\x96\x88\xe9", {{0, 0, Black, White, "\xe2\x96\x88\xe9"}}},
          {"\xf0\x9f\x98\x80", {{0, 0, Black, White, "\xf0\x9f\x98\x80"}}, TextEncoding::Utf8},
          // The text ends at a NUL: what follows it does not count.
          {"\xe2\x96\x88^@\xe9", {{0, 0, Black, White, "\xe2\x96\x88"}}, TextEncoding::Utf8},
          {"\xe9^@\xe2\x96\x88", {{0, 0, Black, White, "\xe9"}}},
          // A byte-order mark places nothing; after it what is not UTF-8 reads as U+FFFD.
          {"\xef\xbb\xbf"
           "a",
           {{0, 0, Black, White, "a"}},
           TextEncoding::Utf8,
           true},
          {"\xef\xbb\xbf"
           "a\xe9\xe2\x96"
           "b\xe2\x96",
           {{0, 0, Black, White,
             "a\xef\xbf\xbd\xef\xbf\xbd"
             "b\xef\xbf\xbd"}},
           TextEncoding::Utf8,
           true},
          {"\xef\xbb", {{0, 0, Black, White, "\xef\xbb"}}},
          // UTF-16 in either byte order, read into a Utf8 picture without a mark.
          {std::string("\xff\xfe"
                       "a\0"
                       "\x88\x25"
                       "\x03\0"
                       "4\0"
                       "x\0",
                       12),
           {{0, 0, Black, White, "a\xe2\x96\x88"}, {2, 0, Red, White, "x"}},
           TextEncoding::Utf8},
          {std::string("\xfe\xff"
                       "\0a"
                       "\x25\x88"
                       "\xd8\x3d\xde\x00"
                       "\0\n"
                       "\0b",
                       14),
           {{0, 0, Black, White, "a\xe2\x96\x88\xf0\x9f\x98\x80"}, {0, 1, Black, White, "b"}},
           TextEncoding::Utf8},
          // A lone surrogate and a last odd byte read as U+FFFD.
          {std::string("\xff\xfe\x00\xd8"
                       "a\0\x00\xdc"
                       "b",
                       9),
           {{0, 0, Black, White,
             "\xef\xbf\xbd"
             "a\xef\xbf\xbd\xef\xbf\xbd"}},
           TextEncoding::Utf8},
          {"\xff\xfe", {}, TextEncoding::Utf8},
          // Only the first 50 lines are read: a character below them does not count.
          {all_rows + "\xe2\x96\x88", a_rows},
          {"a\xe2\x96\x88\r\n" + all_rows.substr(3), a_rows_then_block, TextEncoding::Utf8},
      });
}

// What a text filled: its widest row's characters and its rows down to the last character, in the
// encoding the picture keeps.
TEST_F(ArtReaderTest, IrcTextGivesTheExtentItFilled) {
  std::string rows60;
  for (int row = 0; row < 60; ++row) rows60 += "ab\r\n";
  std::string blocks90;
  for (int col = 0; col < 90; ++col) blocks90 += "\xe2\x96\x88";
  const struct {
    std::string Input;  // in the notation of Art()
    ArtExtent Extent;
    TextEncoding Encoding = TextEncoding::Bytes;
  } cases[] = {
      {"", {0, 0}},
      {"abc", {3, 1}},
      {"   ", {3, 1}},  // spaces are characters
      {"ab\r\ncdef\r\ng", {4, 3}},
      {"ab\ncdef\n", {4, 2}},
      {"abcd\r\nx", {4, 2}},  // the widest row, not the last
      // Colour codes and skipped control bytes place nothing.
      {"^C04,12", {0, 0}},
      {"^C04,12\r\n^C3^O^V\r\n", {0, 0}},
      {"^C04,12ab^C3", {2, 1}},
      {"a\tb\r", {2, 1}},
      {"^C4,", {1, 1}},  // a comma that waited for a digit is a character
      // Empty lines count only above a character.
      {"a\r\n\r\n\r\n", {1, 1}},
      {"\r\n\r\nab", {2, 3}},
      {"ab\r\n^C04\r\n", {2, 1}},
      // The picture's edges.
      {std::string(300, 'x') + "\r\ny", {300, 2}},
      {std::string(1200, 'x') + "\r\ny", {MaxArtCols, 2}},
      {rows60, {2, 60}},
      {"ab^@cd\r\nef", {2, 1}},
      // A UTF-8 character is one column; the same bytes read as bytes are three.
      {"\xe2\x96\x88\xe2\x96\x80x", {3, 1}, TextEncoding::Utf8},
      {"\xe2\x96\x88\xe2\x96\x80\xe9", {7, 1}},
      {blocks90 + "\r\n\xe2\x96\x88", {90, 2}, TextEncoding::Utf8},
      {"\xef\xbb\xbf"
       "ab\r\nc",
       {2, 2},
       TextEncoding::Utf8},
      {std::string("\xff\xfe"
                   "a\0"
                   "\x88\x25"
                   "\n\0",
                   8),
       {2, 1},
       TextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    const std::string bytes = Art(c.Input);
    for (const size_t block : {std::numeric_limits<size_t>::max(), size_t{1}}) {
      MemorySource source(bytes, block);
      TArtPicture picture;
      const ArtExtent extent = ParseIrcArt(source, picture);
      const std::string what =
          Shown(bytes.substr(0, 60)) + " in blocks of " + std::to_string(block);
      EXPECT_EQ(extent, c.Extent) << what << ": " << extent.Cols << " x " << extent.Rows;
      EXPECT_EQ(picture.Encoding, c.Encoding) << what;
    }
  }
}

// The picture takes the text's size, up to the largest; a picture of a fixed size keeps it and
// drops what falls outside, and the reading tells how wide the text was (as far as the largest
// picture reaches) and how many rows it left out.
TEST_F(ArtReaderTest, ThePictureTakesTheTextsSizeOrDropsWhatFallsOutside) {
  std::string lines;
  for (int row = 0; row < 300; ++row) lines += "^C04" + std::to_string(row % 10) + "\r\n";
  const struct {
    std::string Input;
    Sizing How;
    int Cols;
    int Rows;
    int WidestRow;
  } cases[] = {
      {std::string(300, 'x') + "\r\ny", Sizing::ToText, 300, ArtRows, 300},
      {std::string(300, 'x') + "\r\ny", Sizing::Fixed, ArtCols, ArtRows, 300},
      {std::string(1234, 'x'), Sizing::Fixed, ArtCols, ArtRows, MaxArtCols + 1},
      {std::string(1234, 'x'), Sizing::ToText, MaxArtCols, ArtRows, MaxArtCols + 1},
      {"ab\r\ncd", Sizing::ToText, ArtCols, ArtRows, 2},
      {lines, Sizing::ToText, ArtCols, 300, 1},
      {lines, Sizing::Fixed, ArtCols, ArtRows, 1},
  };
  for (const auto& c : cases) {
    ClearArt();
    const std::string bytes = Art(c.Input);
    MemorySource source(bytes);
    const ArtReading reading = ParseArt(source, ArtMode::Irc, {}, c.How);
    EXPECT_EQ(ArtBuffer.Cols(), c.Cols) << c.Input.substr(0, 20);
    EXPECT_EQ(ArtBuffer.Rows(), c.Rows) << c.Input.substr(0, 20);
    EXPECT_EQ(reading.WidestRow, c.WidestRow) << c.Input.substr(0, 20);
    // Every row holds what the text put there, as far as the picture reaches.
    const int text_rows =
        c.Input == lines ? 300
                         : static_cast<int>(std::count(c.Input.begin(), c.Input.end(), '\n')) + 1;
    const int rows = std::min(c.Rows, text_rows);
    for (int row = 0; row < rows; ++row) EXPECT_NE(ArtBuffer[0][row], BlankCell) << row;
    if (c.WidestRow >= c.Cols) {
      EXPECT_EQ(ArtBuffer[c.Cols - 1][0].Ch, U'x');
    }
    EXPECT_EQ(reading.WidestRowAtLeast, c.WidestRow > MaxArtCols) << c.Input.substr(0, 20);
    EXPECT_EQ(reading.RowsBelow, c.How == Sizing::Fixed && c.Input == lines ? 300 - ArtRows : 0);
    EXPECT_FALSE(reading.RowsBelowAtLeast);
  }
  // The message says what was left out.
  const std::string wide_text = std::string(1234, 'x') + "\r\n" + Art(lines);
  MemorySource wide(wide_text);
  const ArtReading reading = ParseArt(wide, ArtMode::Irc, {}, Sizing::Fixed);
  EXPECT_EQ(DroppedMessage(reading, ArtBuffer),
            "The picture holds the first 80 columns of the file, whose widest row has at least "
            "1001 characters; the characters beyond column 80 were not loaded. The picture holds "
            "the first 50 rows of the file; the 251 rows below row 50 were not loaded.");
}

// Past the last column the rest of a line is passed over to its line feed, whatever it holds; a
// NUL there still ends the text, and the UTF-8 reading, whose columns are characters, goes on
// until it is past the column too.
TEST_F(ArtReaderTest, TheRestOfALineBeyondTheLastColumnIsPassedOver) {
  const std::string full(MaxArtCols, 'x');
  const std::string blocks = [] {
    std::string text;
    for (int col = 0; col < MaxArtCols; ++col) text += "\xe2\x96\x88";
    return text;
  }();
  ExpectParsesAll(
      ArtMode::Irc,
      {
          {full + "^C4,2zz^Vq\r\ny", {{0, 0, Black, White, full}, {0, 1, Black, White, "y"}}},
          {full + "z^@\r\ny", {{0, 0, Black, White, full}}},
          {full + "z\r\n^C04y", {{0, 0, Black, White, full}, {0, 1, Red, White, "y"}}},
          // What lies beyond is not read, so it does not decide the encoding either.
          {blocks + "z\xe9\r\n\xe2\x96\x88",
           {{0, 0, Black, White, blocks}, {0, 1, Black, White, "\xe2\x96\x88"}},
           TextEncoding::Utf8},
          {"\xef\xbb\xbf" + blocks + "z\xe9\r\nb",
           {{0, 0, Black, White, blocks}, {0, 1, Black, White, "b"}},
           TextEncoding::Utf8,
           true},
      });
}

// Endless lines: the reading ends once the rows left out are counted as far as they are.
class EndlessLines : public ByteSource {
 public:
  int Blocks = 0;

 protected:
  bool Refill() override {
    ++Blocks;
    SetBlock(Line + std::exchange(start_, 0), Line + 4);
    return true;
  }
  void GoBack(uint64_t position) override { start_ = position % 4; }

 private:
  static constexpr uint8_t Line[] = {'a', 'b', '\r', '\n'};
  uint64_t start_ = 0;
};

// The picture grows up to the largest; a fixed one keeps its size. Below it the rows left out are
// counted, as many as the largest picture holds, and no further.
TEST_F(ArtReaderTest, StopsBelowThePicture) {
  for (const Sizing sizing : {Sizing::ToText, Sizing::Fixed}) {
    ClearArt();
    EndlessLines source;
    const ArtReading reading = ParseArt(source, ArtMode::Irc, {}, sizing);
    const int rows = sizing == Sizing::ToText ? MaxArtRows : ArtRows;
    EXPECT_LE(source.Blocks, rows + MaxArtRows + 1);
    std::vector<CellRun> cells;
    for (int row = 0; row < rows; ++row) cells.push_back({0, row, Black, White, "ab"});
    EXPECT_EQ(Differences(PictureOf(cells), ArtBuffer), "");
    EXPECT_EQ(reading.RowsBelow, MaxArtRows);
    EXPECT_TRUE(reading.RowsBelowAtLeast);
    EXPECT_EQ(reading.WidestRow, 2);
    EXPECT_EQ(DroppedMessage(reading, ArtBuffer),
              "The picture holds the first " + std::to_string(rows) +
                  " rows of the file; at least " + std::to_string(MaxArtRows) + " rows below row " +
                  std::to_string(rows) + " were not loaded.");
  }
}

// A source whose second block fails to read, also when it is read again.
class FailingSource : public ByteSource {
 public:
  explicit FailingSource(std::string_view start = "abc") : start_(start) {}

 protected:
  bool Refill() override {
    if (from_ == start_.size()) throw AppError("Error reading test: Input/output error");
    const auto* bytes = reinterpret_cast<const uint8_t*>(start_.data());
    SetBlock(bytes + std::exchange(from_, start_.size()), bytes + start_.size());
    return true;
  }
  void GoBack(uint64_t position) override { from_ = std::min<size_t>(position, start_.size()); }

 private:
  std::string_view start_;
  size_t from_ = 0;
};

TEST_F(ArtReaderTest, AReadErrorLeavesWhatWasRead) {
  SetCell(9, 9, Red, Blue, 'q');
  FailingSource source;
  EXPECT_THROW(ParseArt(source, ArtMode::Irc), AppError);
  EXPECT_EQ(Differences(PictureOf({{0, 0, Black, White, "abc"}}), ArtBuffer), "");
  // Where a character was cut short by the error, the text is bytes, as the reading can tell it.
  const struct {
    std::string_view Start;
    TextEncoding Encoding;
  } cases[] = {{"a\xe2\x96\x88", TextEncoding::Utf8},
               {"a\xe2\x96\x88\xe2\x96", TextEncoding::Bytes}};
  for (const auto& c : cases) {
    TArtPicture picture;
    FailingSource failing(c.Start);
    EXPECT_THROW(ParseArt(failing, ArtMode::Irc, picture), AppError);
    EXPECT_EQ(picture.Encoding, c.Encoding) << Shown(std::string(c.Start));
    EXPECT_EQ(
        Differences(PictureOf({{0, 0, Black, White, std::string(c.Start)}}, c.Encoding), picture),
        "");
  }
}

// Where the reader goes back to read a text as bytes, it gives what the slow reading gives (both
// ways at once, byte by byte): for texts whose first character outside ASCII comes early or late,
// whose bytes stop being UTF-8 rows further down, on a row that is wider as bytes, or where a
// comma waits at the last column for a character outside ASCII; sized to the text and fixed, whole
// and in blocks.
TEST_F(ArtReaderTest, GoingBackReadsAsTheSlowReading) {
  const std::string block = "\xe2\x96\x88";
  std::string wide_utf8;
  for (int i = 0; i < 400; ++i) wide_utf8 += "\x03" + std::to_string(i % 16) + block;
  const struct {
    std::string Text;
    TextEncoding Encoding;
  } cases[] = {
      {block + "ab\xff", TextEncoding::Bytes},
      {"\xe9" + block, TextEncoding::Bytes},
      {"a\r\n" + wide_utf8 + "\r\n" + wide_utf8 + "\r\nq\x03" + "4,5\xe9", TextEncoding::Bytes},
      {"a\r\n" + wide_utf8 + "\r\n" + wide_utf8 + "\r\nq\x03" + "4,5" + block, TextEncoding::Utf8},
      {block + std::string(MaxArtCols - 1, 'a') + "\x03" + "4,\xca\xdc\r\nb", TextEncoding::Bytes},
      {std::string(MaxArtCols - 1, 'a') + "\x03" + "4," + block + "\r\n" + block,
       TextEncoding::Utf8},
      {"\x16" + block + "\x03" + "3,4x\x0f" + block + "\r\n\x16" + block + "\xc3",
       TextEncoding::Bytes},
  };
  for (const auto& c : cases) {
    for (const Sizing sizing : {Sizing::ToText, Sizing::Fixed}) {
      for (const size_t bytes :
           {std::numeric_limits<size_t>::max(), size_t{1}, size_t{2}, size_t{3}}) {
        TArtPicture slow(ArtCols, ArtRows / 10);
        TArtPicture fast = slow;
        MemorySource slow_source(c.Text, bytes);
        MemorySource fast_source(c.Text, bytes);
        const ArtReading slow_reading = ReadIrcArtSlowly(slow_source, slow, sizing);
        const ArtReading reading = ParseArt(fast_source, ArtMode::Irc, fast, {}, sizing);
        EXPECT_EQ(Differences(slow, fast), "")
            << Shown(c.Text.substr(0, 60)) << " in blocks of " << bytes;
        EXPECT_TRUE(fast == slow && reading == slow_reading) << Shown(c.Text.substr(0, 60));
        if (sizing == Sizing::ToText) {
          EXPECT_EQ(fast.Encoding, c.Encoding) << Shown(c.Text.substr(0, 60));
        }
      }
    }
  }
}

TEST(ModeForNameTest, AnAnsExtensionInAnyCase) {
  const struct {
    const char* Name;
    ArtMode Mode;
  } cases[] = {
      {"x.ans", ArtMode::Ansi},    {"/home/art/x.ans", ArtMode::Ansi},
      {".ans", ArtMode::Ansi},     {"x.txt.ans", ArtMode::Ansi},
      {"C:x.ans", ArtMode::Ansi},  {"x.ANS", ArtMode::Ansi},
      {"art.Ans", ArtMode::Ansi},  {"x.ans.txt", ArtMode::Irc},
      {"x.ans ", ArtMode::Irc},    {"x.an", ArtMode::Irc},
      {"dir.ans/x", ArtMode::Irc}, {"dir.ans\\x", ArtMode::Irc},
      {"dir.ans:x", ArtMode::Irc}, {"intro", ArtMode::Irc},
      {"", ArtMode::Irc},
  };
  for (const auto& c : cases) EXPECT_EQ(ModeForName(c.Name), c.Mode) << c.Name;
}

// A SAUCE record of the ANSI kinds: its width and iCE colours, and the art ends before it.
std::string Sauce(uint8_t data_type, uint8_t file_type, uint16_t width, uint8_t flags,
                  uint8_t comments = 0) {
  std::string record = "SAUCE00" + std::string(121, '\0');
  record[94] = static_cast<char>(data_type);
  record[95] = static_cast<char>(file_type);
  record[96] = static_cast<char>(width & 0xFF);
  record[97] = static_cast<char>(width >> 8);
  record[104] = static_cast<char>(comments);
  record[105] = static_cast<char>(flags);
  return record;
}

TEST_F(ArtReaderTest, ReadArtFileTakesTheModeFromTheNameOrTheSauceRecord) {
  ScratchDir dir;
  fs::create_directory(dir / "dir.ans");
  const std::string art = "ab\r\ncd^[[5;41mX";
  const std::string comment = "COMNT" + std::string(64, 'c');
  const struct {
    fs::path File;
    std::string Bytes;
    std::vector<CellRun> Cells;
  } cases[] = {
      {dir / "art.ans",
       art,
       {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cd"}, {2, 1, Silver, Maroon, "X"}}},
      {dir / "art.ANS",
       art,
       {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cd"}, {2, 1, Silver, Maroon, "X"}}},
      {dir / "dir.ans" / "art",
       "ab\r\ncd",
       {{0, 0, Black, White, "ab"}, {0, 1, Black, White, "cd"}}},
      // ANSi and ANSImation records make any file ANSI art: 3 columns wide, iCE colours.
      {dir / "art.txt",
       art + "\x1a" + Sauce(1, 1, 3, 1),
       {{0, 0, Silver, Black, "ab"}, {0, 1, Silver, Black, "cd"}, {2, 1, Silver, Red, "X"}}},
      {dir / "anim.txt",
       "abcd" + comment + Sauce(1, 2, 3, 0, 1),
       {{0, 0, Silver, Black, "abc"}, {0, 1, Silver, Black, "d"}}},
      // An ASCII record, or one of another data type, leaves IRC text.
      {dir / "ascii.txt", "ab" + Sauce(1, 0, 3, 0), {{0, 0, Black, White, "abSAUCE00"}}},
      {dir / "bin.txt", "ab" + Sauce(5, 1, 3, 0), {{0, 0, Black, White, "abSAUCE00"}}},
  };
  for (const auto& c : cases) {
    WriteBytes(c.File, Art(c.Bytes));
    SaveRegion = {3, 4, 5, 6};
    ReadArtFile(c.File);
    const bool irc = c.Cells[0].Back == White;
    const TArtPicture want =
        irc ? PictureOf(c.Cells) : PictureOf(c.Cells, TextEncoding::Utf8, AnsiBlankCell);
    EXPECT_EQ(Differences(want, ArtBuffer), "") << c.File;
    EXPECT_EQ(SaveRegion, (TGridRect{3, 100, 5, 100})) << c.File;
  }
}

// A width asked for reads ANSI art that wide, over SAUCE's width too; IRC text has no width.
TEST_F(ArtReaderTest, AnAskedWidthReadsAnsiArtThatWide) {
  ScratchDir dir;
  const std::string art = "abcdef";
  const struct {
    const char* Name;
    std::string Bytes;
    std::optional<int> Width;
    ArtExtent Placed;
  } cases[] = {
      {"plain.ans", art, {}, {6, 1}},
      {"plain.ans", art, 4, {4, 2}},
      {"plain.ans", art, 1, {1, 6}},
      {"sauce.ans", art + "\x1a" + Sauce(1, 1, 3, 0), {}, {3, 2}},
      {"sauce.ans", art + "\x1a" + Sauce(1, 1, 3, 0), 2, {2, 3}},
      {"sauce.txt", art + "\x1a" + Sauce(1, 1, 3, 0), 6, {6, 1}},
      {"plain.txt", art, 2, {6, 1}},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / c.Name, c.Bytes);
    TArtPicture picture;
    EXPECT_EQ(ReadArtFile(dir / c.Name, picture, Sizing::ToText,
                          {.Colors = ColorDepth::Sixteen, .Width = c.Width})
                  .Placed,
              c.Placed)
        << c.Name << " " << c.Width.value_or(0);
  }
  // The width as typed: a whole number of columns the picture can have.
  EXPECT_EQ(ParseAnsiWidth("132"), 132);
  EXPECT_EQ(ParseAnsiWidth("1"), 1);
  EXPECT_EQ(ParseAnsiWidth("1000"), 1000);
  EXPECT_EQ(ParseAnsiWidth("0080"), 80);
  for (const char* bad : {"", "0", "1001", "-5", "+5", " 80", "80 ", "8O", "99999"}) {
    EXPECT_EQ(ParseAnsiWidth(bad), std::nullopt) << bad;
  }
}

// A file of rows of full blocks, CR LF after each but the last, in one of the encodings a file
// comes in.
enum class FileKind { Bytes, Utf8, MarkedUtf8, Utf16, Ansi };
std::string BlockRows(FileKind kind, int rows, int cols) {
  const std::string block = kind == FileKind::Bytes || kind == FileKind::Ansi ? "\xdb"
                            : kind == FileKind::Utf16 ? std::string("\x88\x25", 2)
                                                      : "\xe2\x96\x88";
  const std::string line_end = kind == FileKind::Utf16 ? std::string("\r\0\n\0", 4) : "\r\n";
  std::string row;
  for (int col = 0; col < cols; ++col) row += block;
  std::string text = kind == FileKind::MarkedUtf8 ? "\xef\xbb\xbf"
                     : kind == FileKind::Utf16    ? "\xff\xfe"
                                                  : "";
  for (int r = 0; r < rows; ++r) text += (r ? line_end : "") + row;
  return text;
}

// Every reading that leaves something out says how much, whatever the file's encoding: the rows
// below the largest picture's last, and the width of a row wider than its widest (as far as the
// reader counted it before it passed over the rest).
TEST_F(ArtReaderTest, EveryCutIsSaidWithItsCount) {
  const std::string one_row =
      "The picture holds the first 2000 rows of the file; the 1 row below row 2000 was not loaded.";
  const std::string rows =
      "The picture holds the first 2000 rows of the file; the 345 rows below "
      "row 2000 were not loaded.";
  const std::string wide =
      "The picture holds the first 1000 columns of the file, whose widest row "
      "has at least 1001 characters; the characters beyond column 1000 were "
      "not loaded.";
  const struct {
    FileKind Kind;
    TextEncoding Encoding;
  } kinds[] = {
      {FileKind::Bytes, TextEncoding::Bytes},
      {FileKind::Utf8, TextEncoding::Utf8},
      {FileKind::MarkedUtf8, TextEncoding::Utf8},
      {FileKind::Utf16, TextEncoding::Utf8},
  };
  ScratchDir dir;
  for (const auto& k : kinds) {
    const struct {
      int Rows;
      int Cols;
      std::string Message;
    } cases[] = {
        {2001, 1, one_row}, {2345, 2, rows}, {1, 1001, wide}, {3, 1500, wide}, {2000, 1000, ""},
    };
    for (const auto& c : cases) {
      const std::string what = std::to_string(static_cast<int>(k.Kind)) + ": " +
                               std::to_string(c.Rows) + " x " + std::to_string(c.Cols);
      WriteBytes(dir / "art.txt", BlockRows(k.Kind, c.Rows, c.Cols));
      const ArtReading reading = ReadArtFile(dir / "art.txt");
      EXPECT_EQ(ArtBuffer.Encoding, k.Encoding) << what;
      EXPECT_EQ(DroppedMessage(reading), c.Message) << what;
      EXPECT_EQ(ArtBuffer.Rows(), std::clamp(c.Rows, ArtRows, MaxArtRows)) << what;
      EXPECT_EQ(ArtBuffer.Cols(), std::clamp(c.Cols, ArtCols, MaxArtCols)) << what;
    }
  }
  // Rows that hold no character, or only colour codes, are no rows left out; a character below
  // them is, and the picture keeps all its rows.
  WriteBytes(dir / "art.txt", BlockRows(FileKind::Utf8, 2000, 1) + Art("\r\n^C04\r\n\r\n"));
  EXPECT_EQ(DroppedMessage(ReadArtFile(dir / "art.txt")), "");
  WriteBytes(dir / "art.txt", BlockRows(FileKind::Utf8, 1500, 1) + std::string(600, '\n') + "x");
  EXPECT_EQ(DroppedMessage(ReadArtFile(dir / "art.txt")),
            "The picture holds the first 2000 rows of the file; the 100 rows below row 2000 were "
            "not loaded.");
  EXPECT_EQ(ArtBuffer.Rows(), MaxArtRows);

  // ANSI art: rows below the largest picture, and a row as wide as its SAUCE record makes it,
  // whose every character the reader counts.
  WriteBytes(dir / "art.ans", BlockRows(FileKind::Ansi, 2001, 1));
  EXPECT_EQ(DroppedMessage(ReadArtFile(dir / "art.ans")), one_row);
  WriteBytes(dir / "art.ans", BlockRows(FileKind::Ansi, 2345, 2));
  EXPECT_EQ(DroppedMessage(ReadArtFile(dir / "art.ans")), rows);
  WriteBytes(dir / "wide.ans", BlockRows(FileKind::Ansi, 1, 1001) + "\x1a" + Sauce(1, 1, 1200, 0));
  EXPECT_EQ(DroppedMessage(ReadArtFile(dir / "wide.ans")),
            "The picture holds the first 1000 columns of the file, whose widest row has 1001 "
            "characters; the characters beyond column 1000 were not loaded.");
}

// Art as wide and tall as the largest picture that erases it ten thousand times over, in every
// way it can be erased: each erase leaves the cells it would have left had it taken effect at
// once.
TEST_F(ArtReaderTest, ManyErasesOfALargePictureLeaveWhatEachWouldHave) {
  const TArtCell blank = AnsiBlankCell;
  const struct {
    std::string Name;
    std::string Before;
    std::string Erase;  // ten thousand times
    std::string After;
    ArtSize Size;
    TArtCell Fill;  // of every cell but those of Cells
    std::vector<CellRun> Cells;
  } cases[] = {
      {"from the top-left to the end, in blue",
       "^[[1;1000HX^[[2000;1HY^[[44m^[[H",
       "^[[J",
       "",
       {1000, 2000},
       {Silver, Navy, ' '},
       {}},
      {"from a cursor below the largest picture, which erases nothing",
       "^[[2000;1000HX",
       "^[[J",
       "",
       {1000, 2000},
       blank,
       {{999, 1999, Silver, Black, "X"}}},
      {"the whole picture, each time after a character in its far corner",
       "",
       "^[[1999;1000HX^[[2J",
       "Z",
       {1000, 1999},
       blank,
       {{0, 0, Silver, Black, "Z"}}},
      {"from the top-left to the cursor at the bottom right, in red",
       "^[[2000;999HX^[[41m",
       "^[[1J",
       "",
       {999, 2000},
       {Silver, Maroon, ' '},
       {}},
      {"the last row, which the picture grows to hold, in green",
       "^[[1;1000HX^[[2000;1H^[[42m",
       "^[[K",
       "",
       {1000, 2000},
       blank,
       {{999, 0, Silver, Black, "X"}, {0, 1999, Silver, Green, std::string(1000, ' ')}}},
      {"to the end, to the cursor and the line, in turn",
       "^[[1999;1000HY^[[H",
       "^[[44m^[[J^[[41m^[[1J^[[0m^[[K",
       "",
       {1000, 1999},
       {Silver, Navy, ' '},
       {{0, 0, Silver, Black, std::string(1000, ' ')}}},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    std::string art = Art(c.Before);
    const std::string erase = Art(c.Erase);
    for (int i = 0; i < 10000; ++i) art += erase;
    WriteBytes(dir / "erased.ans", art + Art(c.After) + "\x1a" + Sauce(1, 1, 1000, 0));
    const ArtReading reading = ReadArtFile(dir / "erased.ans");
    TArtPicture want(c.Size.Cols, c.Size.Rows, c.Fill);
    want.Encoding = TextEncoding::Utf8;
    for (const CellRun& run : c.Cells) {
      for (size_t i = 0; i < run.Chars.size(); ++i) {
        want[run.Col + i][run.Row] = {run.Fore, run.Back, static_cast<char32_t>(run.Chars[i])};
      }
    }
    EXPECT_EQ(Differences(want, ArtBuffer), "") << c.Name;
    EXPECT_EQ(DroppedMessage(reading), "") << c.Name;
  }
}

TEST_F(ArtReaderTest, ReadsALargeFile) {
  ScratchDir dir;
  std::string text;
  for (int row = 0; text.size() < 3'000'000; ++row) {
    text += Art("^C04,12") + std::string(200, static_cast<char>('a' + row % 26)) + "\r\n";
  }
  WriteBytes(dir / "big.txt", text);
  ReadArtFile(dir / "big.txt");
  std::vector<CellRun> cells;
  for (int row = 0; row < MaxArtRows; ++row) {
    cells.push_back({0, row, Red, Blue, std::string(200, static_cast<char>('a' + row % 26))});
  }
  EXPECT_EQ(Differences(PictureOf(cells), ArtBuffer), "");
  EXPECT_EQ(SaveRegion.Top, MaxArtRows);  // below the picture
}

// A file that cannot be opened changes nothing; the error names the file and the reason.
// A FIFO nobody writes and a device are refused at once, without waiting or reading.
TEST_F(ArtReaderTest, AFileThatCannotBeOpenedChangesNothing) {
  ScratchDir dir;
  fs::create_directory(dir / "folder.ans");
  ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  const struct {
    fs::path File;
    std::error_code Reason;
  } cases[] = {
      {dir / "missing.txt", std::make_error_code(std::errc::no_such_file_or_directory)},
      {dir / "no" / "such.ans", std::make_error_code(std::errc::no_such_file_or_directory)},
      {dir / "folder.ans", std::make_error_code(std::errc::is_a_directory)},
      {dir / "fifo.txt", NotARegularFile()},
      {"/dev/zero", NotARegularFile()},
  };
  for (const auto& c : cases) {
    SetCell(2, 3, Red, Blue, 'q');
    SaveRegion = {1, 2, 3, 4};
    const TArtPicture before = ArtBuffer;
    std::string message;
    try {
      ReadArtFile(c.File);
    } catch (const AppError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.File.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.Reason.message()), std::string::npos) << message;
    EXPECT_EQ(Differences(before, ArtBuffer), "") << c.File;
    EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4})) << c.File;
  }
}

// The kernel answers every read of this file at offset 0 with an I/O error.
TEST_F(ArtReaderTest, AReadErrorLeavesSaveRegionAndNamesTheFile) {
  const fs::path file = "/proc/self/mem";
  if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
  SaveRegion = {1, 2, 3, 4};
  std::string message;
  try {
    ReadArtFile(file);
  } catch (const AppError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
  EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4}));
}

// A load into the picture the canvas shows is one step of undo that gives back, cell for cell,
// the large picture it replaced, also when the read fails half-way; a file that cannot be opened
// is no step at all.
TEST_F(ArtReaderTest, ALoadIsOneStepThatUndoTakesBackExactly) {
  ScratchDir dir;
  std::string text = "\xEF\xBB\xBF";
  for (int row = 0; row < MaxArtRows; ++row) {
    for (int col = 0; col < MaxArtCols; col += 4) {
      text += Art("^C") + std::to_string((row + col) % 16) + "," + std::to_string(row % 16) +
              "\xE2\x96\x88\xE2\x96\x80"
              "ab";
    }
    text += "\r\n";
  }
  WriteBytes(dir / "large.txt", text);
  const fs::path unreadable = "/proc/self/mem";
  const struct {
    fs::path File;
    bool Step;
  } cases[] = {
      {dir / "large.txt", true},
      {dir / "missing.txt", false},
      {unreadable, true},  // opened, then an I/O error at the first read
  };
  for (const auto& c : cases) {
    if (c.File == unreadable && !fs::exists(unreadable)) continue;
    ResizeArt(MaxArtCols, MaxArtRows);
    for (int row = 0; row < MaxArtRows; row += 3) {
      SetCell(row % MaxArtCols, row, 5, 6, 0x80 + row % 128);
    }
    ArtHistory history;
    const TArtPicture before = ArtBuffer;
    try {
      ReadArtFile(c.File);
    } catch (const AppError&) {
    }
    history.EndStep();
    const TArtPicture after = ArtBuffer;
    EXPECT_EQ(history.CanUndo(), c.Step) << c.File;
    EXPECT_EQ(history.Undo(), c.Step) << c.File;
    EXPECT_EQ(Differences(before, ArtBuffer), "") << c.File;
    EXPECT_TRUE(ArtBuffer == before) << c.File;  // the size, encoding and mark too
    if (!c.Step) continue;
    ASSERT_TRUE(history.Redo()) << c.File;
    EXPECT_TRUE(ArtBuffer == after) << c.File;
  }
  EXPECT_EQ(ArtBuffer.Encoding, TextEncoding::Bytes);  // the failed read's cleared picture
}

}  // namespace
}  // namespace vantile
