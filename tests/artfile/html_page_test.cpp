// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML page read back: every cell's character and two colours, one span a run of colours,
// markup in the picture escaped, the region and the palette as asked.
#include "artfile/html_page.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "artfile/art_formats.h"
#include "artfile/picture_text.h"
#include "tests/fakes/html_cells.h"
#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

// Cells of every colour pair, with markup characters, control codes, blocks and runs of equal
// colours.
TArtPicture BusyPicture(int cols, int rows, TextEncoding encoding) {
  TArtPicture picture(cols, rows);
  picture.Encoding = encoding;
  std::mt19937 random(cols * 31 + rows);
  std::uniform_int_distribution<int> colour(0, 15);
  const char32_t chars[] = {' ',  'A',  '<',  '>',       '&',       '"',       0x03,         0x0A,
                            0x7F, 0xE9, 0x81, U'\u2580', U'\u2593', U'\u28FF', U'\U0001F600'};
  std::uniform_int_distribution<size_t> pick(0, std::size(chars) - 1);
  std::uniform_int_distribution<int> run(0, 3);
  TArtCell last{};
  for (TArtCell& cell : picture.Cells()) {
    // Every fourth cell or so takes the colours of the one before, so that runs are long.
    if (run(random) != 0) {
      last.Fore = static_cast<uint8_t>(colour(random));
      last.Back = static_cast<uint8_t>(colour(random));
    }
    cell = {last.Fore, last.Back, chars[pick(random)]};
    if (encoding == TextEncoding::Bytes && cell.Ch > 0xFF) cell.Ch = 0xB1;
  }
  return picture;
}

// The runs of equal colours of region, read row after row.
int ColourRuns(const TArtPicture& picture, const TGridRect& region) {
  int runs = 0;
  std::optional<TArtCell> last;
  for (int row = region.Top; row <= region.Bottom; ++row) {
    for (int col = region.Left; col <= region.Right; ++col) {
      const TArtCell& cell = picture[col][row];
      if (!last || last->Fore != cell.Fore || last->Back != cell.Back) ++runs;
      last = cell;
    }
  }
  return runs;
}

TEST(HtmlPageTest, EveryCellComesBackWithItsCharacterAndColours) {
  const struct {
    int Cols;
    int Rows;
    TextEncoding Encoding;
    TGridRect Region;
    TGridRect Inside;  // of the picture
  } cases[] = {
      {9, 6, TextEncoding::Utf8, {0, 0, 8, 5}, {0, 0, 8, 5}},
      {9, 6, TextEncoding::Bytes, {0, 0, 8, 5}, {0, 0, 8, 5}},
      {40, 30, TextEncoding::Utf8, {3, 2, 17, 20}, {3, 2, 17, 20}},
      {40, 30, TextEncoding::Bytes, {38, 28, 60, 70}, {38, 28, 39, 29}},  // cut at the edge
      {1, 1, TextEncoding::Utf8, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Cols) + "x" + std::to_string(c.Rows));
    const TArtPicture picture = BusyPicture(c.Cols, c.Rows, c.Encoding);
    for (const ColorPalette& palette : {ArtPalette, OtherPalette}) {
      const std::string page = HtmlPage(picture, c.Region, palette, "art");
      std::string error;
      const auto cells = ParseHtmlCells(page, palette, error);
      ASSERT_TRUE(cells) << error;
      ASSERT_EQ(cells->Rows.size(), size_t(c.Inside.Bottom - c.Inside.Top + 1));
      for (size_t row = 0; row < cells->Rows.size(); ++row) {
        ASSERT_EQ(cells->Rows[row].size(), size_t(c.Inside.Right - c.Inside.Left + 1)) << row;
        for (size_t col = 0; col < cells->Rows[row].size(); ++col) {
          const TArtCell& cell = picture[c.Inside.Left + col][c.Inside.Top + row];
          const HtmlCell want{cell.Fore, cell.Back, ShownChar(picture, cell.Ch)};
          ASSERT_EQ(cells->Rows[row][col], want) << "column " << col << " row " << row;
        }
      }
      EXPECT_EQ(cells->Spans, ColourRuns(picture, c.Inside));
    }
  }
}

TEST(HtmlPageTest, APageStandsAlone) {
  TArtPicture picture(3, 1);
  picture[0][0] = {palette::Red, palette::Black, '<'};
  picture[1][0] = {palette::Black, palette::Black, ' '};
  picture[2][0] = {palette::Black, palette::Black, '&'};
  const std::string page = HtmlPage(picture, {0, 0, 2, 0}, ArtPalette, "a <b> & c");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>a &lt;b&gt; &amp; c</title>"), std::string::npos);
  // Red on black, then two cells of black on black in one more span.
  EXPECT_NE(page.find("<span style=\"color:#ff0000;background:#000000\">&lt;</span>"
                      "<span style=\"color:#000000;background:#000000\"> &amp;</span>\n</pre>"),
            std::string::npos);
  // Nothing is fetched from elsewhere.
  for (const char* outside : {"<link", "<script", "src=", "url("}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // A region outside the picture gives an empty <pre>.
  std::string error;
  const auto cells =
      ParseHtmlCells(HtmlPage(picture, {0, 3, 2, 5}, ArtPalette, ""), ArtPalette, error);
  ASSERT_TRUE(cells) << error;
  EXPECT_EQ(cells->Spans, 0);
}

TEST(HtmlPageTest, TheHtmlFormatWritesThePageInTheGivenPalette) {
  const TArtPicture picture = BusyPicture(5, 4, TextEncoding::Utf8);
  const ArtFormat& html = *FindFormat("html");
  EXPECT_EQ(&FormatForFile("page.HTML"), &html);
  EXPECT_EQ(html.Write(picture, {1, 1, 3, 2}, {.Palette = OtherPalette, .Title = "t"}),
            HtmlPage(picture, {1, 1, 3, 2}, OtherPalette, "t"));
}

}  // namespace
}  // namespace vantile
