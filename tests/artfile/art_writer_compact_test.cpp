// SPDX-License-Identifier: GPL-3.0-or-later
// The compact writing of the art text: fewer bytes of codes, the same picture as it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "art_fixtures.h"
#include "artfile/art_reader.h"
#include "artfile/art_writer.h"
#include "artfile/byte_source.h"
#include "artfile/clip_text.h"
#include "model/color_codes.h"

namespace vantile {
namespace {

using namespace testing_art;

// A row of cells as a picture of its own, in the given encoding.
TArtPicture RowPicture(const std::vector<TArtCell>& cells,
                       TextEncoding encoding = TextEncoding::Utf8) {
  TArtPicture picture(static_cast<int>(std::max<size_t>(cells.size(), 1)), 1);
  picture.Encoding = encoding;
  for (size_t col = 0; col < cells.size(); ++col) picture[static_cast<int>(col)][0] = cells[col];
  return picture;
}

// The text read as the editor reads a file.
std::unique_ptr<TArtPicture> ReadBack(const std::string& text) {
  auto picture = std::make_unique<TArtPicture>();
  MemorySource source(text);
  ParseIrcArt(source, *picture);
  return picture;
}

constexpr char32_t Block = 0x2588;  // █
constexpr char32_t Upper = 0x2580;  // ▀
constexpr char32_t Lower = 0x2584;  // ▄

TEST(ArtWriterCompactTest, RowsInTheFewestBytes) {
  const struct {
    const char* What;
    std::vector<TArtCell> Cells;
    TextEncoding Encoding;
    std::string Compact;  // the row's text without CR LF, in Art's notation
  } cases[] = {
      {"spaces between colour runs keep the run's foreground",
       {{Red, White, 'a'},
        {Red, White, 'b'},
        {Black, White, ' '},
        {Black, White, ' '},
        {Red, White, 'c'}},
       TextEncoding::Utf8,
       Art("^C4ab  c")},
      {"a space's foreground is set for the cell after it",
       {{Red, Blue, 'a'}, {Black, Green, ' '}, {Red, Green, 'b'}},
       TextEncoding::Utf8,
       Art("^C4,12a^C4,3 b")},
      {"full blocks keep any background",
       {{Red, Blue, Block}, {Red, Green, Block}, {Red, White, Block}},
       TextEncoding::Utf8,
       Art("^C4\u2588\u2588\u2588")},
      {"a full block takes the background the space after it needs",
       {{Blue, White, Block}, {Green, Red, ' '}},
       TextEncoding::Utf8,
       Art("^C12,4\u2588 ^O")},
      {"half blocks keep both colours",
       {{Red, Blue, Upper}, {Red, Blue, Lower}, {Blue, Red, Upper}},
       TextEncoding::Utf8,
       Art("^C4,12\u2580\u2584^C12,4\u2580")},
      {"an 8-bit picture has no full block: its 0xDB keeps both colours",
       {{Red, Blue, 0xDB}, {Red, Green, 0xDB}},
       TextEncoding::Bytes,
       Art("^C4,12\xDB^C4,3\xDB")},
      // The cells a reverse code swapped are cells like any other; reverse is never written.
      {"colours that reverse swapped",
       {{Red, Blue, 'a'}, {Blue, Red, 'b'}, {Red, Blue, 'c'}},
       TextEncoding::Utf8,
       Art("^C4,12a^C12,4b^C4,12c")},
      {"a digit after a code takes two digits, elsewhere one",
       {{Red, White, '5'}, {Red, Green, '7'}, {Red, Green, 'x'}, {Lime, Green, 'y'}},
       TextEncoding::Utf8,
       Art("^C045^C4,037x^C9y")},
      {"a comma and a digit after a code that changes only the foreground: both are written",
       {{Red, White, ','}, {Red, White, '5'}},
       TextEncoding::Utf8,
       Art("^C4,0,5")},
      {"another comma after the foreground alone, in two digits",
       {{Red, White, ','}, {Red, White, 'x'}, {Lime, Blue, 'y'}, {Red, White, ','}},
       TextEncoding::Utf8,
       Art("^C04,x^C9,12y^O^C04,")},
      {"black on white before a digit is Ctrl-O",
       {{Red, Blue, 'a'}, {Black, White, '7'}},
       TextEncoding::Utf8,
       Art("^C4,12a^O7")},
      {"onto white, Ctrl-O and the foreground alone",
       {{Red, Blue, 'a'}, {Lime, White, 'b'}, {Red, Blue, 'c'}, {Blue, White, '1'}},
       TextEncoding::Utf8,
       Art("^C4,12a^O^C9b^C4,12c^O^C121")},
      {"black on white before a letter is the lone Ctrl-C",
       {{Red, Blue, 'a'}, {Black, White, 'b'}},
       TextEncoding::Utf8,
       Art("^C4,12a^Cb")},
      {"extended colours take two digits",
       {{50, 16, 'x'}, {51, 16, 'y'}},
       TextEncoding::Utf8,
       Art("^C50,16x^C51y")},
      {"trailing blanks whose background shows end with Ctrl-O",
       {{Red, Blue, 'x'}, {Black, Blue, ' '}, {Black, Blue, ' '}},
       TextEncoding::Utf8,
       Art("^C4,12x  ^O")},
      {"trailing blanks on white end bare",
       {{Red, White, 'x'}, {Red, White, ' '}, {Black, White, ' '}},
       TextEncoding::Utf8,
       Art("^C4x  ")},
      {"a cell held as NUL is a space",
       {{Red, Blue, 'a'}, {Red, Blue, 0}},
       TextEncoding::Utf8,
       Art("^C4,12a ^O")},
      {"a row with a typed reverse code is written as the first version wrote it",
       {{Red, White, 'a'}, {Red, White, 22}, {Red, Blue, ' '}},
       TextEncoding::Utf8,
       Art("^C04a^V^C04,12 ^O")},
      {"U+FEFF first keeps a code in front, so that it is no byte-order mark",
       {{Black, White, 0xFEFF}, {Black, White, 'a'}},
       TextEncoding::Utf8,
       Art("^C\uFEFFa")},
      {"blank cells: no code", {BlankCell, BlankCell, BlankCell}, TextEncoding::Utf8, "   "},
  };
  for (const auto& c : cases) {
    const TArtPicture picture = RowPicture(c.Cells, c.Encoding);
    const TGridRect row{0, 0, picture.Cols() - 1, 0};
    const std::string compact = ArtFileText(picture, row, CodeWriting::Compact);
    EXPECT_EQ(Shown(compact), Shown(c.Compact + "\r\n")) << c.What;
    EXPECT_EQ(Shown(ArtRowText(picture, row, 0, CodeWriting::Compact)), Shown(c.Compact)) << c.What;
    // Never longer than the first version's text with the same row ends, and the same picture
    // read back.
    EXPECT_LE(compact.size(), ArtFileText(picture, row, CodeWriting::Full, RowEnd::Kept).size())
        << c.What;
    bool placed = true;
    for (const TArtCell& cell : c.Cells) placed = placed && (cell.Ch >= ' ' || cell.Ch == 0);
    if (placed) {
      EXPECT_EQ(ShownDifferences(picture, row, *ReadBack(compact)), "") << c.What;
    }
  }
}

// The row text is the file's line; the full writing stays the first version's, and keeps its
// trailing blanks only when asked (the clipboard does).
TEST(ArtWriterCompactTest, RowTextIsTheFilesLine) {
  const TArtPicture picture = PictureOf(
      {{0, 0, Red, Blue, "ab    "}, {2, 1, Lime, White, "12,3"}, {0, 2, Black, Navy, "      "}});
  const TGridRect region{1, 0, 5, 2};
  for (const CodeWriting codes : {CodeWriting::Full, CodeWriting::Compact}) {
    std::string lines;
    for (int row = region.Top; row <= region.Bottom; ++row) {
      lines += ArtRowText(picture, region, row, codes) + "\r\n";
    }
    EXPECT_EQ(Shown(lines), Shown(ArtFileText(picture, region, codes)));
    EXPECT_EQ(ArtRowText(picture, region, 3, codes), "");
    EXPECT_EQ(ArtRowText(picture, region, -1, codes), "");
  }
  EXPECT_EQ(Shown(ArtFileText(picture, region)),
            Shown(Art("^C04,12b    \r\n ^C0912,3\r\n^C01,02     \r\n")));
  EXPECT_EQ(Shown(ArtFileText(picture, region, CodeWriting::Full, RowEnd::Kept)),
            Shown(Art("^C04,12b    ^O\r\n ^C0912,3\r\n^C01,02     ^O\r\n")));
  EXPECT_EQ(Shown(ArtFileText(picture, region, CodeWriting::Compact)),
            Shown(Art("^C4,12b    ^O\r\n^C9 12,3\r\n^C1,2     ^O\r\n")));
}

TEST(ArtWriterCompactTest, ClipboardTextKeepsTrailingBlanks) {
  const TArtPicture picture = PictureOf({{0, 0, Red, Blue, "a  "}, {0, 1, Red, White, "b  "}});
  const ArtClip clip = ClipOf(picture, {0, 0, 2, 1});
  const std::string text = ClipText(clip);
  EXPECT_EQ(Shown(text), Shown(Art("^C04,12a  ^O\r\n^C04b  \r\n")));
  EXPECT_EQ(ClipFromText(text), clip);
}

// Rows of the cells art is made of, in random colours: the compact text reads back as the same
// picture, never longer than the full text, and with the same lines.
TEST(ArtWriterCompactTest, GeneratedRowsReadBackShownEqual) {
  std::mt19937 random(20270101);
  const std::u32string utf8_chars = U"  \u2588\u2588\u2588\u2580\u2584ab05,9\u2591";
  const std::u32string byte_chars =
      U"   \xDB\xDB"
      U"ab05,9";
  const std::vector<uint8_t> colors{Black, White, Red, Blue, Navy, Green, Silver, Gray, 28, 52};
  int shorter = 0;
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const auto encoding = run % 4 == 3 ? TextEncoding::Bytes : TextEncoding::Utf8;
    const std::u32string& chars = encoding == TextEncoding::Utf8 ? utf8_chars : byte_chars;
    const int cols = 1 + static_cast<int>(random() % 40);
    const int rows = 1 + static_cast<int>(random() % 4);
    TArtPicture picture(cols, rows);
    picture.Encoding = encoding;
    // Colours change in runs, as in art, or at every cell.
    const unsigned change = 1 + random() % 4;
    TArtCell cell;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        if (random() % change == 0) {
          cell.Fore = colors[random() % colors.size()];
          cell.Back = colors[random() % colors.size()];
        }
        cell.Ch = chars[random() % chars.size()];
        picture[col][row] = cell;
      }
    }
    const TGridRect region{static_cast<int>(random() % 2), 0, cols - 1, rows - 1};
    const std::string full = ArtFileText(picture, region, CodeWriting::Full, RowEnd::Kept);
    const std::string compact = ArtFileText(picture, region, CodeWriting::Compact);
    ASSERT_EQ(ShownDifferences(picture, region, *ReadBack(compact)), "")
        << Shown(compact) << "\nfull: " << Shown(full);
    ASSERT_LE(compact.size(), full.size()) << Shown(compact) << "\nfull: " << Shown(full);
    EXPECT_EQ(std::count(compact.begin(), compact.end(), '\n'), rows);
    shorter += compact.size() < full.size();
  }
  // Rows whose colours change save bytes nearly always.
  EXPECT_GT(shorter, 300);
}

// The bytes of codes of the cheapest path over every pair of the colours a row holds (and black
// and white), by the code forms the writer uses: the writer, which tries only three colours for
// a free one, finds no longer a text.
size_t ExhaustiveCodeBytes(const TArtPicture& picture) {
  std::vector<uint8_t> colors{Black, White};
  for (int col = 0; col < picture.Cols(); ++col) {
    for (const uint8_t color : {picture[col][0].Fore, picture[col][0].Back}) {
      if (std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
    }
  }
  const auto is_digit = [](char32_t ch) { return ch >= '0' && ch <= '9'; };
  const auto digits = [](uint8_t color, bool two) -> size_t {
    return ColorIndexToIrc(color) < 10 && !two ? 1 : 2;
  };
  // A state: the colours, whether the next cell must start with a code (after a foreground
  // alone, a comma and then a digit), and the bytes so far.
  struct State {
    TArtCell Colors;
    bool CodeNext;
    size_t Bytes;
  };
  std::vector<State> states{{BlankCell, false, 0}};
  for (int col = 0; col < picture.Cols(); ++col) {
    const TArtCell cell = picture[col][0];
    const char32_t ch = cell.Ch;
    const bool digit = is_digit(ch);
    const bool comma_digit =
        ch == ',' && col + 1 < picture.Cols() && is_digit(picture[col + 1][0].Ch);
    std::vector<State> next;
    const auto reach = [&](TArtCell to, bool code_next, size_t bytes) {
      for (State& s : next) {
        if (s.Colors.Fore == to.Fore && s.Colors.Back == to.Back && s.CodeNext == code_next) {
          s.Bytes = std::min(s.Bytes, bytes);
          return;
        }
      }
      next.push_back({to, code_next, bytes});
    };
    for (const uint8_t fore : colors) {
      for (const uint8_t back : colors) {
        if (ch != ' ' && fore != cell.Fore) continue;
        if (ch != 0x2588 && back != cell.Back) continue;
        const TArtCell to{fore, back, ch};
        for (const State& from : states) {
          const bool same = from.Colors.Fore == fore && from.Colors.Back == back;
          if (same && !from.CodeNext) reach(to, false, from.Bytes);
          if (fore == Black && back == White) reach(to, false, from.Bytes + 1);
          const size_t alone = 1 + digits(fore, digit || ch == ',');
          if (from.Colors.Back == back) reach(to, comma_digit, from.Bytes + alone);
          if (back == White) reach(to, comma_digit, from.Bytes + 1 + alone);
          reach(to, false, from.Bytes + 2 + digits(fore, false) + digits(back, digit));
        }
      }
    }
    states = std::move(next);
  }
  size_t best = SIZE_MAX;
  for (const State& state : states) best = std::min(best, state.Bytes);
  return best;
}

TEST(ArtWriterCompactTest, NoLongerThanTheCheapestOverEveryPair) {
  std::mt19937 random(7);
  const std::u32string chars = U"   \u2588\u2588\u2580a5,";
  const std::vector<uint8_t> colors{Black, White, Red, Blue, Navy, 40};
  for (int run = 0; run < 300; ++run) {
    const int cols = 1 + static_cast<int>(random() % 12);
    TArtPicture picture(cols, 1);
    picture.Encoding = TextEncoding::Utf8;
    for (int col = 0; col < cols; ++col) {
      picture[col][0] = {colors[random() % colors.size()], colors[random() % colors.size()],
                         chars[random() % chars.size()]};
    }
    // The row's characters, and Ctrl-O after trailing blanks, are the same in both.
    size_t fixed = 0;
    for (int col = 0; col < cols; ++col) fixed += picture[col][0].Ch >= 0x80 ? 3 : 1;
    const TArtCell last = picture[cols - 1][0];
    fixed += last.Ch == ' ' && last.Back != White;
    const std::string compact = ArtRowText(picture, {0, 0, cols - 1, 0}, 0, CodeWriting::Compact);
    ASSERT_EQ(compact.size(), fixed + ExhaustiveCodeBytes(picture)) << Shown(compact);
  }
}

}  // namespace
}  // namespace vantile
