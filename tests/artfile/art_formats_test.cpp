// SPDX-License-Identifier: GPL-3.0-or-later
// The writers' table: formats found by name and by extension, and the IRC text format writing
// what Save As writes.
#include "artfile/art_formats.h"

#include <gtest/gtest.h>

#include <random>

#include "artfile/file_extension.h"
#include "model/utf8.h"
#include "platform/app_error.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"
#include "tests/fakes/other_palette.h"
#include "tests/fakes/png_reader.h"

namespace vantile {
namespace {

TEST(ArtFormatsTest, FormatsAreFoundByNameAndTheIrcTextIsTheDefault) {
  ASSERT_FALSE(ArtFormats().empty());
  EXPECT_EQ(ArtFormats().front().Name, "irc");
  for (const ArtFormat& format : ArtFormats()) {
    EXPECT_EQ(FindFormat(format.Name), &format) << format.Name;
    EXPECT_EQ(&FormatForFile("art" + std::string(format.Extension)), &format) << format.Name;
  }
  EXPECT_EQ(FindFormat("IRC"), nullptr);
  EXPECT_EQ(FindFormat(""), nullptr);
  // Any name without a format's extension is written as IRC text, as the editor always saved.
  for (const char* name : {"picture", "picture.irc", "dir.txt/picture", "-", "x.TXT.bak"}) {
    EXPECT_EQ(FormatForFile(name).Name, "irc") << name;
  }
}

TEST(ArtFormatsTest, ExtensionsIgnoreCaseButNotFolders) {
  struct Case {
    const char* File;
    bool Ans;
  };
  const Case cases[] = {
      {"art.ans", true},       {"ART.ANS", true},        {"a.b.Ans", true}, {".ans", true},
      {"art.ansi", false},     {"art.an", false},        {"ans", false},    {"dir.ans/art", false},
      {"dir.ans\\art", false}, {"c:.ans:stream", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.File, ".ans"), c.Ans) << c.File;
}

TEST(ArtFormatsTest, TheIrcFormatWritesTheRegionWithTheMarkAsAsked) {
  TArtPicture picture(4, 2, BlankCell);
  SetCell(picture, 1, 0, 4, 15, 'a');
  SetCell(picture, 2, 1, 0, 15, 0x2588);
  picture.Encoding = TextEncoding::Utf8;
  picture.ByteOrderMark = true;
  const ArtFormat& irc = *FindFormat("irc");
  const TGridRect region{1, 0, 2, 1};
  EXPECT_EQ(irc.Write(picture, region, {.Mark = ByteOrderMarkUse::Keep}),
            std::string(Utf8ByteOrderMark) + ArtFileText(picture, region));
  // Navy is IRC colour 2, black 1; each row's colours start from black on white.
  const std::string text =
      "\x03"
      "02a\x03"
      "01 \r\n \xe2\x96\x88\r\n";
  EXPECT_EQ(irc.Write(picture, region, {.Mark = ByteOrderMarkUse::Omit}), text);
  // What lies outside the picture is left out.
  EXPECT_EQ(irc.Write(picture, {0, 5, 3, 9}, {.Mark = ByteOrderMarkUse::Omit}), "");
}

const GlyphFont& Font() {
  static const GlyphFont font = [] {
    std::string error;
    auto loaded = LoadDefaultGlyphFont(error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : GlyphFont{};
  }();
  return font;
}

// The first pixel of the PNG that is not the painted image's pixel at (left + x / scale,
// top + y / scale), or "".
std::string DiffersFromPainted(const DecodedPng& png, const PixelImage& painted, int left, int top,
                               int width, int height, int scale) {
  if (png.Width != width * scale || png.Height != height * scale) {
    return std::to_string(png.Width) + " x " + std::to_string(png.Height);
  }
  for (int y = 0; y < png.Height; ++y) {
    for (int x = 0; x < png.Width; ++x) {
      if (png.At(x, y) != (painted.At(left + x / scale, top + y / scale) & 0xFFFFFF)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
  }
  return "";
}

// The PNG format draws the region as the painter draws the whole picture, in the palette, grid and
// canvas colour asked for, each pixel once or as a 2 x 2 square.
TEST(ArtFormatsTest, ThePngFormatDrawsTheRegionAsThePainterDoes) {
  TArtPicture picture(12, 7);
  picture.Encoding = TextEncoding::Utf8;
  std::mt19937 random(5);
  std::uniform_int_distribution<int> colour(0, 15);
  const char32_t chars[] = {' ', 'A', '#', 0x03, U'\u2580', U'\u2593', U'\u28FF', U'\u00E9'};
  std::uniform_int_distribution<size_t> pick(0, std::size(chars) - 1);
  for (TArtCell& cell : picture.Cells()) {
    cell = {static_cast<uint8_t>(colour(random)), static_cast<uint8_t>(colour(random)),
            chars[pick(random)]};
  }
  const CanvasColors colors{.Window = 0xFF102030, .Highlight = 0xFF000080};
  const ArtFormat& png = *FindFormat("png");
  EXPECT_EQ(&FormatForFile("x.Png"), &png);
  const struct {
    TGridRect Region;
    TGridRect Inside;
    int Scale;
    GridLines Grid;
  } cases[] = {
      {{0, 0, 11, 6}, {0, 0, 11, 6}, 1, GridLines::Hidden},
      {{0, 0, 11, 6}, {0, 0, 11, 6}, 2, GridLines::Shown},
      {{3, 2, 7, 4}, {3, 2, 7, 4}, 1, GridLines::Shown},
      {{10, 5, 40, 40}, {10, 5, 11, 6}, 2, GridLines::Hidden},  // cut at the picture's edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Region.Left) + " scale " + std::to_string(c.Scale));
    const PixelImage painted =
        PaintPicture(picture, Font(), OtherPalette, colors, c.Grid == GridLines::Shown, 1);
    const auto decoded = DecodePng(png.Write(picture, c.Region,
                                             {.Palette = OtherPalette,
                                              .Font = &Font(),
                                              .Scale = c.Scale,
                                              .Grid = c.Grid,
                                              .Colors = colors}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(DiffersFromPainted(*decoded, painted, c.Inside.Left * GlyphWidth,
                                 c.Inside.Top * GlyphHeight,
                                 (c.Inside.Right - c.Inside.Left + 1) * GlyphWidth,
                                 (c.Inside.Bottom - c.Inside.Top + 1) * GlyphHeight, c.Scale),
              "");
  }
  // Without a font the console font is read; without a cell there is no image to make.
  EXPECT_EQ(png.Write(picture, {0, 0, 11, 6}, {.Font = nullptr}),
            png.Write(picture, {0, 0, 11, 6}, {.Font = &Font()}));
  EXPECT_THROW(png.Write(picture, {0, 9, 11, 12}, {.Font = &Font()}), AppError);
}

}  // namespace
}  // namespace vantile
