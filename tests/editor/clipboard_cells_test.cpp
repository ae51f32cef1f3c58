// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles of cells through the clipboard: out of the picture, as text and packed, and back in.
#include "artfile/clip_text.h"
#include "editor/clipboard_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "model/art_changes.h"
#include "model/code_page.h"
#include "tests/artfile/art_fixtures.h"

namespace vantile {
namespace {

using namespace testing_art;

// A clip of cols x rows blank cells with runs of cells on them, made without ClipOf. A Utf8
// run's Chars are UTF-8.
ArtClip MakeClip(TextEncoding encoding, int cols, int rows, const std::vector<CellRun>& runs = {},
                 const TArtCell& blank = BlankCell) {
  ArtClip clip;
  clip.Cols = cols;
  clip.Rows = rows;
  clip.Encoding = encoding;
  // Cells no run covers keep the blank, so a case lists only the cells that matter to it.
  clip.Cells.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), blank);
  for (const CellRun& run : runs) {
    const std::u32string chars = RunChars(run.Chars, encoding);
    for (size_t i = 0; i < chars.size(); ++i) {
      // Cells lie row after row, so in a clip 6 wide a run at column 2 of row 1 starts at index 1
      // * 6 + 2 = 8. Nothing here clips a run: one longer than the rest of its row goes on into
      // the next row, and one past the last row would write outside Cells.
      clip.Cells[static_cast<size_t>(run.Row * cols + run.Col) + i] = {run.Fore, run.Back,
                                                                       chars[i]};
    }
  }
  return clip;
}

std::string Described(const ArtClip& clip) {
  std::string out = std::to_string(clip.Cols) + " x " + std::to_string(clip.Rows) +
                    (clip.Encoding == TextEncoding::Utf8 ? " Utf8" : " Bytes");
  // The cell count is added only when it disagrees with the size, since Cols and Rows alone would
  // then make two unequal clips look the same.
  if (clip.Cells.size() != static_cast<size_t>(clip.Cols) * static_cast<size_t>(clip.Rows)) {
    out += ", " + std::to_string(clip.Cells.size()) + " cells";
  }
  return out;
}

// Empty when the clips are equal, else their sizes and the first cells that differ.
std::string ClipDifferences(const ArtClip& want, const ArtClip& got) {
  if (want == got) return "";
  std::string out = "want " + Described(want) + " got " + Described(got);
  // Both clips are read at the same places below, which needs equal sizes and equal cell counts;
  // otherwise the sizes are the whole message.
  if (want.Cols != got.Cols || want.Rows != got.Rows || want.Cells.size() != got.Cells.size()) {
    return out;
  }
  int shown = 0;
  for (int row = 0; row < want.Rows; ++row) {
    for (int col = 0; col < want.Cols; ++col) {
      const TArtCell& w = want.At(col, row);
      const TArtCell& g = got.At(col, row);
      if (w == g) continue;
      // Six differences are enough to see a pattern, and a whole picture gone wrong would
      // otherwise list 4000 cells.
      if (++shown > 6) return out + " ...";
      out += CellDifference(col, row, w, g);
    }
  }
  return out;
}

// The clip as the characters it shows: a Bytes clip's bytes as their Windows-1252 characters.
ArtClip AsUnicode(ArtClip clip) {
  // The clip is a copy, so the caller's stays in its own encoding. A byte 0x80 becomes U+20AC
  // here, which lets a Bytes clip be compared with the Utf8 clip that its text reads back as.
  if (clip.Encoding == TextEncoding::Bytes) {
    for (TArtCell& cell : clip.Cells) cell.Ch = ByteToCodePoint(static_cast<uint8_t>(cell.Ch));
    clip.Encoding = TextEncoding::Utf8;
  }
  return clip;
}

// Tells which encoding a clip's text will read back as: text that is all ASCII comes back as
// Bytes, and anything from 0x80 up is written in UTF-8 and comes back as Utf8.
bool HoldsNonAscii(const ArtClip& clip) {
  return std::any_of(clip.Cells.begin(), clip.Cells.end(),
                     [](const TArtCell& cell) { return cell.Ch >= 0x80; });
}

// The changed cells, in rows from the top-left.
std::vector<CellPos> Sorted(std::vector<CellPos> cells) {
  // The order is the one CellsOf lists its cells in, so the two can be compared directly whatever
  // order the changes were recorded in.
  std::sort(cells.begin(), cells.end(),
            [](CellPos a, CellPos b) { return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col; });
  return cells;
}

// Both corners belong to the rectangle, so {1,2,1,2} is one cell, and a rectangle whose Right is
// less than its Left gives an empty list.
std::vector<CellPos> CellsOf(const TGridRect& rect) {
  std::vector<CellPos> cells;
  for (int row = rect.Top; row <= rect.Bottom; ++row) {
    for (int col = rect.Left; col <= rect.Right; ++col) cells.push_back({col, row});
  }
  return cells;
}

std::string RectText(const TGridRect& rect) {
  return "{" + std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," +
         std::to_string(rect.Right) + "," + std::to_string(rect.Bottom) + "}";
}

// The paste, blank and text tests work on the global ArtBuffer and on the record of changed cells,
// so each test has to start from a cleared picture and an empty record.
class ArtClipTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearArt();
    UndoBuffer = {};
    SaveRegion = {0, 0, 0, 0};
    // This comes last so that whatever the clearing above recorded is not taken for a change made
    // by the test.
    TakeArtChanges();
  }
  void TearDown() override { TakeArtChanges(); }
};

TEST_F(ArtClipTest, ClipOfTakesTheRectangleInsideThePicture) {
  // The last run sits in the bottom right corner of the 80 x 50 picture, where a rectangle
  // reaching past the edges must still find it. For {78,48,90,60} that leaves columns 78 and 79
  // and rows 48 and 49, so yz is on the clip's second row.
  const std::vector<CellRun> runs = {
      {0, 0, Red, Blue, "abc"}, {0, 1, Green, White, "def"}, {78, 49, Navy, Yellow, "yz"}};
  const struct {
    TGridRect Rect;
    int Cols;
    int Rows;
    std::vector<CellRun> Cells;  // in the clip
  } cases[] = {
      {{0, 0, 2, 1}, 3, 2, {{0, 0, Red, Blue, "abc"}, {0, 1, Green, White, "def"}}},
      {{1, 1, 1, 1}, 1, 1, {{0, 0, Green, White, "e"}}},
      {{1, 0, 4, 0}, 4, 1, {{0, 0, Red, Blue, "bc"}}},
      // Clipped at each edge.
      {{78, 48, 90, 60}, 2, 2, {{0, 1, Navy, Yellow, "yz"}}},
      {{-5, -3, 1, 0}, 2, 1, {{0, 0, Red, Blue, "ab"}}},
      // Nothing inside.
      {{80, 0, 85, 3}, 0, 0, {}},
      {{0, 50, 3, 60}, 0, 0, {}},
      {{-9, 0, -1, 5}, 0, 0, {}},
      {{3, 3, 1, 1}, 0, 0, {}},
      {{2, 0, 1, 5}, 0, 0, {}},
  };
  // The runs are ASCII, so the same expected cells hold in both encodings and only the clip's
  // Encoding differs.
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    const TArtPicture picture = PictureOf(runs, encoding);
    for (const auto& c : cases) {
      EXPECT_EQ(
          ClipDifferences(MakeClip(encoding, c.Cols, c.Rows, c.Cells), ClipOf(picture, c.Rect)), "")
          << RectText(c.Rect);
    }
  }
  // The whole picture, and more.
  const TArtPicture picture = PictureOf(runs, TextEncoding::Utf8);
  // One cell too far at the top left and many at the bottom right must come down to exactly the
  // picture, with the clip's 0,0 on the picture's 0,0.
  const ArtClip whole = ClipOf(picture, {-1, -1, 200, 200});
  ASSERT_EQ(Described(whole), "80 x 50 Utf8");
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = 0; col < ArtCols; ++col) ASSERT_EQ(whole.At(col, row), picture[col][row]);
  }
}

TEST_F(ArtClipTest, ClipTextIsTheArtWritersText) {
  // The text starts each line from black on white and writes a code only where the colours change.
  // In the first case red on white needs just the foreground, 04, and the blank cell after it
  // needs 01 to get back to black. In the second both rows have the same colours, yet the code is
  // repeated, because the colours don't carry over a line end.
  const struct {
    const char* What;
    ArtClip Clip;
    std::string Text;  // in the notation of Art()
  } cases[] = {
      {"one row", MakeClip(TextEncoding::Bytes, 3, 1, {{0, 0, Red, White, "ab"}}),
       "^C04ab^C01 \r\n"},
      {"each row starts from black on white",
       MakeClip(TextEncoding::Bytes, 1, 2, {{0, 0, Red, Blue, "a"}, {0, 1, Red, Blue, "b"}}),
       "^C04,12a\r\n^C04,12b\r\n"},
      {"blank cells", MakeClip(TextEncoding::Bytes, 3, 2), "   \r\n   \r\n"},
      {"bytes become their Windows-1252 characters",
       MakeClip(TextEncoding::Bytes, 4, 1, {{0, 0, Black, White, "\xe9\x80\x81\x7f"}}),
       "\xc3\xa9\xe2\x82\xac\xc2\x81\x7f\r\n"},
      {"Unicode as it is",
       MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "\xe2\x96\x88\xf0\x9f\x98\x80"}}),
       "^C04,12\xe2\x96\x88\xf0\x9f\x98\x80\r\n"},
      // U+FEFF first would read back as a byte-order mark: a code keeps it a cell.
      {"a leading U+FEFF",
       MakeClip(TextEncoding::Utf8, 1, 1, {{0, 0, Black, White, "\xef\xbb\xbf"}}),
       "^C01,00\xef\xbb\xbf\r\n"},
      {"nothing", ArtClip{}, ""},
  };
  for (const auto& c : cases) {
    const std::string text = ClipText(c.Clip);
    EXPECT_EQ(Shown(text), Shown(Art(c.Text))) << c.What;
  }

  // Any rectangle: what ArtFileText writes for it, a Bytes picture's text read as Windows-1252.
  std::vector<CellRun> runs;
  // Row 3 gets colours 3 and 3 * 7 % 16 = 5. The digits and commas come straight after the colour
  // codes, where they could be mistaken for part of them, and the bytes from 0x80 up make the two
  // encodings differ. The text is at most 14 cells long, so it never reaches the second run at
  // column 20.
  for (int row = 0; row < ArtRows; ++row) {
    runs.push_back({0, row, static_cast<uint8_t>(row % 16), static_cast<uint8_t>(row * 7 % 16),
                    "1,2 " + std::to_string(row) + ",,\xe9\x80" + std::string(row % 5, '9')});
    runs.push_back({20, row, Black, White, "7,\xfe\x9f "});
  }
  // The whole picture, a part that starts and ends inside runs, and a single cell.
  for (const TGridRect& rect :
       {TGridRect{0, 0, 79, 49}, TGridRect{3, 2, 22, 30}, TGridRect{5, 7, 5, 7}}) {
    const TArtPicture bytes = PictureOf(runs, TextEncoding::Bytes);
    std::string cp1252;
    // ArtFileText gives a Bytes picture's bytes as they are, while ClipText gives UTF-8, so the
    // expected text is translated byte by byte. Colour codes are ASCII and come through unchanged.
    for (const char byte : ArtFileText(bytes, rect)) {
      AppendUtf8(cp1252, ByteToCodePoint(static_cast<uint8_t>(byte)));
    }
    EXPECT_EQ(Shown(ClipText(ClipOf(bytes, rect))), Shown(cp1252)) << RectText(rect);
    // Once the picture is Utf8, ArtFileText writes UTF-8 itself and the two texts can be compared
    // without translating.
    TArtPicture utf8 = bytes;
    MakeUtf8(utf8);
    EXPECT_EQ(Shown(ClipText(ClipOf(utf8, rect))), Shown(ArtFileText(utf8, rect)))
        << RectText(rect);
  }
}

TEST_F(ArtClipTest, ClipFromTextTakesTheRectangleTheTextFilled) {
  // Ten rows more than the default picture has, to show that the text is not cut at its 50 rows.
  std::string rows60;
  for (int row = 0; row < 60; ++row) rows60 += "ab\n";
  // The clip is as wide as the longest line, with shorter lines filled up with blanks: abc over d
  // gives 3 x 2. A line end after the last line adds no row, but empty lines before the first
  // character count, so two of them and ab make three rows. Colours without a character to carry
  // them make no cell, so such text gives the empty clip.
  const struct {
    std::string Text;  // in the notation of Art()
    ArtClip Clip;
  } cases[] = {
      {"ab\ncd", MakeClip(TextEncoding::Bytes, 2, 2,
                          {{0, 0, Black, White, "ab"}, {0, 1, Black, White, "cd"}})},
      {"ab\r\ncd\r\n", MakeClip(TextEncoding::Bytes, 2, 2,
                                {{0, 0, Black, White, "ab"}, {0, 1, Black, White, "cd"}})},
      {"abc\nd\n", MakeClip(TextEncoding::Bytes, 3, 2,
                            {{0, 0, Black, White, "abc"}, {0, 1, Black, White, "d"}})},
      {"\n\nab", MakeClip(TextEncoding::Bytes, 2, 3, {{0, 2, Black, White, "ab"}})},
      {"^C04,12ab^C\r\n^C3c",
       MakeClip(TextEncoding::Bytes, 2, 2, {{0, 0, Red, Blue, "ab"}, {0, 1, Green, White, "c"}})},
      {"\xe2\x96\x88\xe2\x96\x80\n\xe2\x96\x88",
       MakeClip(TextEncoding::Utf8, 2, 2,
                {{0, 0, Black, White, "\xe2\x96\x88\xe2\x96\x80"},
                 {0, 1, Black, White, "\xe2\x96\x88"}})},
      {"\xc3\xa9", MakeClip(TextEncoding::Utf8, 1, 1, {{0, 0, Black, White, "\xc3\xa9"}})},
      // Not UTF-8: bytes, as a file.
      {"\xe9x", MakeClip(TextEncoding::Bytes, 2, 1, {{0, 0, Black, White, "\xe9x"}})},
      // Beyond the default picture, up to the largest.
      {std::string(100, 'x'),
       MakeClip(TextEncoding::Bytes, 100, 1, {{0, 0, Black, White, std::string(100, 'x')}})},
      {std::string(1200, 'x'),
       MakeClip(TextEncoding::Bytes, MaxArtCols, 1,
                {{0, 0, Black, White, std::string(MaxArtCols, 'x')}})},
      {rows60,
       [] {
         std::vector<CellRun> runs;
         for (int row = 0; row < 60; ++row) runs.push_back({0, row, Black, White, "ab"});
         return MakeClip(TextEncoding::Bytes, 2, 60, runs);
       }()},
      // No character: nothing.
      {"", ArtClip{}},
      {"\r\n\r\n", ArtClip{}},
      {"^C04,12\n^O", ArtClip{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipDifferences(c.Clip, ClipFromText(Art(c.Text))), "")
        << Shown(Art(c.Text).substr(0, 40));
  }
}

// Copied out as text and pasted back, a clip shows the same characters, and in its own encoding's
// picture it comes back cell for cell.
void ExpectTextRoundTrip(const ArtClip& clip, const std::string& what) {
  // The clip must fit the default picture, since it is pasted at 0,0 below, and must hold no
  // control codes, which the text would read back as formatting. ArtBuffer is overwritten on the
  // way.
  const ArtClip back = ClipFromText(ClipText(clip));
  EXPECT_EQ(ClipDifferences(AsUnicode(clip), AsUnicode(back)), "") << what;
  // The text carries no note of the clip's encoding, so a Utf8 clip holding only ASCII comes back
  // as Bytes and a Bytes clip holding é comes back as Utf8. That is why the comparison above is
  // made in Unicode.
  EXPECT_EQ(back.Encoding, HoldsNonAscii(clip) ? TextEncoding::Utf8 : TextEncoding::Bytes) << what;

  ClearArt();
  // With the picture in the clip's own encoding, PasteClip has to undo the change of encoding: é
  // that came back as U+00E9 must be byte 0xE9 again in a Bytes picture.
  if (clip.Encoding == TextEncoding::Utf8) MakeUtf8(ArtBuffer);
  PasteClip(back, {0, 0});
  EXPECT_EQ(ArtBuffer.Encoding, clip.Encoding) << what;
  EXPECT_EQ(ClipDifferences(clip, ClipOf(ArtBuffer, {0, 0, clip.Cols - 1, clip.Rows - 1})), "")
      << what;
}

TEST_F(ArtClipTest, TextGivesTheClipBack) {
  // Every byte from space up, with colours that change between cells with digits and commas.
  std::vector<CellRun> every_byte;
  for (int b = 32; b < 256; ++b) {
    // The bytes go 16 to a row, each with a comma after it, which makes 32 columns and 14 rows.
    // Byte 65 is the 33rd after space: column 33 % 16 * 2 = 2, row 33 / 16 = 2, in colours 65 % 3
    // * 5 = 10 on 65 % 16 = 1.
    every_byte.push_back({(b - 32) % 16 * 2, (b - 32) / 16, static_cast<uint8_t>(b % 3 * 5),
                          static_cast<uint8_t>(b % 16),
                          std::string(1, static_cast<char>(b)) + ","});
  }
  // A digit or comma that follows a colour code could be read as more of the code: red, 04, before
  // the cells 1 and comma must not become a code with a background. The second row has runs with
  // the same colour for ink and paper, whose characters must survive although they can't be seen.
  const std::vector<CellRun> digits = {{0, 0, Red, White, "1,"},   {2, 0, Red, White, "2"},
                                       {3, 0, Black, White, "3"},  {4, 0, Blue, Red, ",4"},
                                       {0, 1, Black, Black, "99"}, {2, 1, White, White, ",,"}};
  const struct {
    const char* What;
    ArtClip Clip;
  } cases[] = {
      {"every byte", MakeClip(TextEncoding::Bytes, 32, 14, every_byte)},
      {"digits and commas", MakeClip(TextEncoding::Bytes, 6, 2, digits)},
      {"digits and commas in Unicode", MakeClip(TextEncoding::Utf8, 6, 2, digits)},
      {"ASCII in Unicode", MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "ab"}})},
      {"the extended colours",
       MakeClip(TextEncoding::Bytes, 6, 2,
                {{0, 0, 52, White, "5,"}, {2, 0, 16, 98, "0"}, {3, 0, Black, 88, "9a,"},
                 {0, 1, 87, 87, ",9"}, {2, 1, White, 60, "1"}, {3, 1, Red, 16, "x"}})},
      {"blocks", MakeClip(TextEncoding::Utf8, 80, 50,
                          {{0, 0, Red, Blue, "\xef\xbb\xbf\xe2\x96\x88\xe2\x96\x80"},
                           {77, 49, Lime, Black, "\xe2\xa3\xbf\xf0\x9f\x98\x80\xe2\x90\x83"}})},
  };
  for (const auto& c : cases) ExpectTextRoundTrip(c.Clip, c.What);
}

TEST_F(ArtClipTest, CorpusArtGoesThroughTheClipboard) {
  const fs::path dir = fs::path(VANTILE_CORPUS_DIR) / "irc";
  // The corpus may be absent from a checkout, and then the test is skipped, not failed.
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
  const struct {
    const char* File;
    TGridRect Rect;
  } cases[] = {
      {"ircart__ircart__ansi__VileR-TDC11.txt", {0, 0, 79, 49}},
      {"ircart__ircart__ansi__ju-rotator.txt", {7, 3, 60, 40}},
      {"ircart__ircart__mircart__shapes-ginger.txt", {2, 5, 75, 30}},
      {"ircart__ircart__game__pacman3.txt", {0, 0, 40, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    ASSERT_NO_THROW(ReadArtFile(dir / c.File));
    // The clip is a copy of the cells, which it has to be, because ExpectTextRoundTrip clears the
    // picture that ReadArtFile filled.
    const ArtClip clip = ClipOf(ArtBuffer, c.Rect);
    // A cell below space would be read back from the text as a formatting code, so a rectangle
    // holding one says nothing about the clipboard. This fails early with the cause named.
    ASSERT_TRUE(std::all_of(clip.Cells.begin(), clip.Cells.end(), [](const TArtCell& cell) {
      return cell.Ch >= ' ';
    })) << "a control code in the rectangle";
    ExpectTextRoundTrip(clip, c.File);
    // A refused clip stands in as an empty one, so it shows up as a difference in size and the
    // next file is still tried.
    EXPECT_EQ(ClipDifferences(clip, UnpackClip(PackClip(clip)).value_or(ArtClip{})), "");
  }
}

TEST_F(ArtClipTest, PackedClipsComeBackExactly) {
  // The layout: magic, version, cols, rows, encoding, and per cell fore, back, code point.
  EXPECT_EQ(
      Shown(PackClip(MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "A\xe2\x96\x88"}}))),
      Shown("VCLP" + Hex("01 02 00 01 00 01 09 0C 41 00 00 00 09 0C 88 25 00 00")));

  // Every byte and every pair of the 99 colours, control codes included, and the largest code
  // point.
  ArtClip bytes = MakeClip(TextEncoding::Bytes, CellColorCount, CellColorCount);
  for (size_t i = 0; i < bytes.Cells.size(); ++i) {
    // The foreground runs through all the colours before the background moves on, so every pair
    // occurs once. Cell 300 is 300 % 99 = 3 on 300 / 99 = 3 with byte 300 % 256 = 44.
    bytes.Cells[i] = {static_cast<uint8_t>(i % CellColorCount),
                      static_cast<uint8_t>(i / CellColorCount), static_cast<char32_t>(i % 256)};
  }
  ArtClip unicode =
      MakeClip(TextEncoding::Utf8, ArtCols, ArtRows, {{0, 0, Red, Blue, "\xf4\x8f\xbf\xbf"}});
  // Code points 0 and 3 could not pass through the text, but the packed form stores numbers and
  // has to keep them.
  unicode.Cells[1] = {White, Black, 0};
  unicode.Cells[2] = {White, Black, 3};
  unicode.Cells.back() = {Aqua, Maroon, 0x10FFFF};
  for (const ArtClip& clip : {bytes, unicode, MakeClip(TextEncoding::Utf8, 1, 1)}) {
    const std::optional<ArtClip> back = UnpackClip(PackClip(clip));
    ASSERT_TRUE(back.has_value()) << Described(clip);
    EXPECT_EQ(ClipDifferences(clip, *back), "");
  }

  // What no cell can hold goes in as the writer writes it.
  ArtClip odd = MakeClip(TextEncoding::Utf8, 3, 1);
  // A surrogate and a number past U+10FFFF are not characters, and UnpackClip refuses both, so
  // PackClip writes U+FFFD in their place. Without that, one odd cell would make the whole clip
  // unusable.
  odd.Cells = {{Red, Blue, 0xD800}, {Red, Blue, 0x110000}, {Red, Blue, 'x'}};
  EXPECT_EQ(ClipDifferences(MakeClip(TextEncoding::Utf8, 3, 1,
                                     {{0, 0, Red, Blue, "\xef\xbf\xbd\xef\xbf\xbdx"}}),
                            UnpackClip(PackClip(odd)).value_or(ArtClip{})),
            "");
  ArtClip wide_byte = MakeClip(TextEncoding::Bytes, 1, 1);
  // A Bytes cell keeps only the low eight bits: 0x1E9 goes in as 0xE9.
  wide_byte.Cells = {{Red, Blue, 0x1E9}};
  EXPECT_EQ(ClipDifferences(MakeClip(TextEncoding::Bytes, 1, 1, {{0, 0, Red, Blue, "\xe9"}}),
                            UnpackClip(PackClip(wide_byte)).value_or(ArtClip{})),
            "");
  // Nothing to paste.
  EXPECT_FALSE(UnpackClip(PackClip(ArtClip{})).has_value());
}

TEST_F(ArtClipTest, DamagedPackedClipsAreRefused) {
  // These 22 bytes are a header of 10 and two cells of 6. The magic is at 0, the version at 4, the
  // columns at 5, the rows at 7 and the encoding at 9. The first cell has its colours at 10 and 11
  // and its code point at 12; the second has them at 16, 17 and 18. The offsets in the cases below
  // count on this.
  const std::string good =
      PackClip(MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "A\xe2\x96\x88"}}));
  const std::string good_bytes =
      PackClip(MakeClip(TextEncoding::Bytes, 1, 1, {{0, 0, Red, Blue, "A"}}));
  // Both clips must be accepted as they are, or the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(UnpackClip(good).has_value());
  ASSERT_TRUE(UnpackClip(good_bytes).has_value());
  // good with bytes from offset at replaced.
  const auto with = [](std::string bytes, size_t at, const std::string& replacement) {
    // The replacement takes the place of as many bytes as it has, so the length stays the same and
    // only the changed field can be the reason for a refusal.
    return bytes.replace(at, replacement.size(), replacement);
  };
  // The numbers are stored low byte first, so e9 03 is 0x03E9 = 1001 columns, with one row.
  const std::string wide_header = "VCLP" + Hex("01 e9 03 01 00 01");
  // The cases with 1001 columns and 2001 rows bring the full 6 bytes for each of their cells, so
  // the length agrees with the header and the limit on the size has to refuse them. Foreground
  // 0x63 is 99, the first number past the last colour, 98. U+D800 and U+DFFF are the two ends of
  // the surrogates, and 0x100 is the first value that is not a byte.
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"nothing", ""},
      {"the header alone", good.substr(0, 10)},
      {"a cut header", good.substr(0, 7)},
      {"another magic", with(good, 0, "VCLQ")},
      {"text", "hello, world"},
      {"another version", with(good, 4, Hex("02"))},
      {"no columns", with(good, 5, Hex("00 00"))},
      {"no rows", with(good, 7, Hex("00 00"))},
      {"1001 columns", wide_header + std::string(1001 * 6, '\0')},
      {"2001 rows", "VCLP" + Hex("01 01 00 d1 07 01") + std::string(2001 * 6, '\0')},
      {"65535 columns", with(good, 5, Hex("FF FF"))},
      {"another encoding", with(good, 9, Hex("02"))},
      {"a byte short", good.substr(0, good.size() - 1)},
      {"a byte more", good + "x"},
      {"a cell more", good + good.substr(10, 6)},
      {"a size that does not match", with(good, 5, Hex("01 00"))},
      {"foreground 99", with(good, 10, Hex("63"))},
      {"background 255", with(good, 17, Hex("FF"))},
      {"a surrogate", with(good, 12, Hex("00 D8 00 00"))},
      {"the last surrogate", with(good, 18, Hex("FF DF 00 00"))},
      {"past U+10FFFF", with(good, 12, Hex("00 00 11 00"))},
      {"all bits", with(good, 12, Hex("FF FF FF FF"))},
      {"above 255 in a Bytes clip", with(good_bytes, 12, Hex("00 01 00 00"))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(UnpackClip(c.Bytes).has_value()) << c.What;
  }
}

TEST_F(ArtClipTest, PasteClipConvertsBetweenEncodings) {
  // A Bytes picture stays Bytes as long as every character written has a Windows-1252 byte, as €
  // has 0x80. One that has none, such as █, turns the whole picture Utf8, and then é from the same
  // clip is kept as U+00E9.
  const struct {
    const char* What;
    TextEncoding Picture;
    ArtClip Clip;
    TextEncoding After;
    std::u32string Row;  // the characters written from column 1 of row 2, as the picture keeps them
    int At = 1;
  } cases[] = {
      {"bytes into bytes", TextEncoding::Bytes,
       MakeClip(TextEncoding::Bytes, 3, 1, {{0, 0, Red, Blue, "a\xe9\x81"}}), TextEncoding::Bytes,
       U"a\xe9\x81"},
      {"bytes into Unicode", TextEncoding::Utf8,
       MakeClip(TextEncoding::Bytes, 4, 1, {{0, 0, Red, Blue, "a\xe9\x80\x81"}}),
       TextEncoding::Utf8, U"a\u00e9\u20ac\u0081"},
      {"Unicode into Unicode", TextEncoding::Utf8,
       MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "\xe2\x96\x88\xe2\x90\x83"}}),
       TextEncoding::Utf8, U"\u2588\u2403"},
      {"Windows-1252 characters into bytes", TextEncoding::Bytes,
       MakeClip(TextEncoding::Utf8, 4, 1, {{0, 0, Red, Blue, "a\xc3\xa9\xe2\x82\xac\xc2\x81"}}),
       TextEncoding::Bytes, U"a\xe9\x80\x81"},
      {"a block makes the picture Unicode", TextEncoding::Bytes,
       MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "\xc3\xa9\xe2\x96\x88"}}),
       TextEncoding::Utf8, U"\u00e9\u2588"},
      // The control picture would be a colour code as a byte.
      {"a control picture makes the picture Unicode", TextEncoding::Bytes,
       MakeClip(TextEncoding::Utf8, 1, 1, {{0, 0, Red, Blue, "\xe2\x90\x83"}}), TextEncoding::Utf8,
       U"\u2403"},
      // Only the part written counts.
      {"a block outside the picture", TextEncoding::Bytes,
       MakeClip(TextEncoding::Utf8, 2, 1, {{0, 0, Red, Blue, "\xc3\xa9\xe2\x96\x88"}}),
       TextEncoding::Bytes, U"\xe9", ArtCols - 1},
  };
  for (const auto& c : cases) {
    ClearArt();
    SetCell(0, 0, Green, Black, 0x80);  // the euro sign as a byte, or as U+20AC
    // The cell is set as a byte before the picture is converted, so in a Utf8 picture it is
    // already U+20AC when the paste begins.
    if (c.Picture == TextEncoding::Utf8) MakeUtf8(ArtBuffer);
    // The setup's own changes are dropped here, so the record read after the paste holds only what
    // the paste did.
    TakeArtChanges();

    const TGridRect written = PasteClip(c.Clip, {c.At, 2});
    // In the last case the paste starts at column 79, so only the first of its two characters is
    // written.
    const int last = std::min(c.At + c.Clip.Cols - 1, ArtCols - 1);
    EXPECT_EQ(written, (TGridRect{c.At, 2, last, 2})) << c.What << ": " << RectText(written);
    EXPECT_EQ(ArtBuffer.Encoding, c.After) << c.What;
    std::u32string row;
    for (int col = c.At; col <= last; ++col) {
      EXPECT_EQ(ArtBuffer[col][2].Fore, Red) << c.What;
      EXPECT_EQ(ArtBuffer[col][2].Back, Blue) << c.What;
      row += ArtBuffer[col][2].Ch;
    }
    EXPECT_EQ(row, c.Row) << c.What;
    // The picture's other cells show what they showed.
    const char32_t first = c.After == TextEncoding::Utf8 ? 0x20AC : 0x80;
    EXPECT_EQ(ArtBuffer[0][0], (TArtCell{Green, Black, first})) << c.What;
    EXPECT_EQ(ArtBuffer[c.At - 1][2], BlankCell) << c.What;
    // A picture made Unicode changed as a whole; else exactly the cells written changed.
    const ChangedCells changes = TakeArtChanges();
    if (c.After != c.Picture) {
      EXPECT_TRUE(changes.Everything()) << c.What;
    } else {
      // This also catches a paste that records cells it left out, or misses some that it wrote.
      EXPECT_EQ(Sorted(changes.Cells()), CellsOf(written)) << c.What;
    }
  }
}

TEST_F(ArtClipTest, PasteClipLeavesOutWhatFallsOutsideThePicture) {
  const ArtClip clip =
      MakeClip(TextEncoding::Bytes, 3, 2, {{0, 0, Red, Blue, "abc"}, {0, 1, Green, Yellow, "def"}});
  // The ends of the int range are positions where adding the clip's size, or taking the position
  // from a column, doesn't fit in an int. A paste there must write nothing and still return the
  // empty rectangle.
  constexpr int Far = std::numeric_limits<int>::max();
  constexpr int FarOff = std::numeric_limits<int>::min();
  const struct {
    CellPos At;
    TGridRect Written;
  } cases[] = {
      {{0, 0}, {0, 0, 2, 1}},
      {{10, 20}, {10, 20, 12, 21}},
      {{78, 0}, {78, 0, 79, 1}},
      {{0, 49}, {0, 49, 2, 49}},
      {{79, 49}, {79, 49, 79, 49}},
      {{-1, -1}, {0, 0, 1, 0}},
      {{-2, 3}, {0, 3, 0, 4}},
      // Nothing written.
      {{-3, 0}, {0, 0, -1, -1}},
      {{0, -2}, {0, 0, -1, -1}},
      {{80, 0}, {0, 0, -1, -1}},
      {{0, 50}, {0, 0, -1, -1}},
      {{Far, Far}, {0, 0, -1, -1}},
      {{FarOff, FarOff}, {0, 0, -1, -1}},
      {{Far - 1, 0}, {0, 0, -1, -1}},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.At.Col) + "," + std::to_string(c.At.Row);
    ClearArt();
    TakeArtChanges();
    const TGridRect written = PasteClip(clip, c.At);
    EXPECT_EQ(written, c.Written) << what << ": " << RectText(written);
    // A Right below its Left is how PasteClip says that nothing was written, and then no change
    // may be recorded either.
    if (written.Right < written.Left) {
      EXPECT_TRUE(TakeArtChanges().Empty()) << what;
    } else {
      EXPECT_EQ(Sorted(TakeArtChanges().Cells()), CellsOf(written)) << what;
    }
    for (int row = 0; row < ArtRows; ++row) {
      for (int col = 0; col < ArtCols; ++col) {
        // The difference is taken in 64 bits because a column minus the lowest int is past the
        // largest int. For a paste at -1,-1 the picture's 0,0 gives 0 - (-1) = 1 both ways, the
        // clip's cell e.
        const int64_t clip_col = int64_t{col} - c.At.Col;
        const int64_t clip_row = int64_t{row} - c.At.Row;
        const bool from_clip =
            clip_col >= 0 && clip_col < clip.Cols && clip_row >= 0 && clip_row < clip.Rows;
        const TArtCell want =
            from_clip ? clip.At(static_cast<int>(clip_col), static_cast<int>(clip_row)) : BlankCell;
        ASSERT_EQ(ArtBuffer[col][row], want) << what << " at " << col << "," << row;
      }
    }
  }
  // An empty clip writes nothing.
  const TGridRect none = PasteClip(ArtClip{}, {4, 4});
  // Only the emptiness of the rectangle is checked here, not its exact corners.
  EXPECT_LT(none.Right, none.Left);
  EXPECT_TRUE(TakeArtChanges().Empty());
}

TEST_F(ArtClipTest, BlankRectWritesSpacesInsideThePicture) {
  const TGridRect cases[] = {
      {1, 2, 3, 4},
      {5, 5, 5, 5},
      {77, 47, 90, 60},
      {-3, -2, 1, 0},
      {0, 0, 79, 49},
      // Nothing inside.
      {3, 3, 1, 1},
      {80, 0, 90, 4},
      {0, -5, 4, -1},
  };
  for (const TextEncoding encoding : {TextEncoding::Bytes, TextEncoding::Utf8}) {
    for (const TGridRect& rect : cases) {
      const std::string what = RectText(rect);
      ClearArt();
      for (int row = 0; row < ArtRows; ++row) {
        // The picture is filled with something other than blanks, in colours other than those
        // BlankRect is given, so a cell left out and a cell blanked by mistake both show.
        for (int col = 0; col < ArtCols; ++col) SetCell(col, row, Red, Blue, 'x');
      }
      if (encoding == TextEncoding::Utf8) MakeUtf8(ArtBuffer);
      // Filling and converting the picture are changes too, and they are dropped before the call
      // under test.
      TakeArtChanges();
      BlankRect(rect, Yellow, Navy);
      std::vector<CellPos> blanked;
      for (int row = 0; row < ArtRows; ++row) {
        for (int col = 0; col < ArtCols; ++col) {
          const bool inside =
              col >= rect.Left && col <= rect.Right && row >= rect.Top && row <= rect.Bottom;
          // The cells are gathered in rows from the top left, the order Sorted gives, so the list
          // needs no sorting of its own.
          if (inside) blanked.push_back({col, row});
          const TArtCell want = inside ? TArtCell{Yellow, Navy, ' '} : TArtCell{Red, Blue, 'x'};
          ASSERT_EQ(ArtBuffer[col][row], want) << what << " at " << col << "," << row;
        }
      }
      // The record is taken once and kept, since taking it empties it and both branches need it.
      const ChangedCells changes = TakeArtChanges();
      if (blanked.size() == static_cast<size_t>(ArtCols * ArtRows)) {
        EXPECT_TRUE(changes.Everything()) << what;  // the record of every cell is "everything"
      } else {
        EXPECT_EQ(Sorted(changes.Cells()), blanked) << what;
      }
      // A space is the same in both encodings, so blanking gives no reason to convert the picture.
      EXPECT_EQ(ArtBuffer.Encoding, encoding) << what;
    }
  }
}

}  // namespace
}  // namespace vantile
