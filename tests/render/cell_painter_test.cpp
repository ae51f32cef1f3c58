// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/cell_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

// Checks how cells become pixels, from a single cell through the cell cache to a whole picture.
// Paint draws one 'A' with the look and scale a test asks for, and the tests read single pixels or
// compare whole images. The cache tests send many cells through one CellCache and compare the
// results with images made apart from it. The picture tests go through PaintPicture and find a
// cell's pixels from its column and row.
constexpr Rgb32 WindowColour = 0xFFFFFFFF;
constexpr Rgb32 HighlightColour = 0xFF0000AA;
constexpr CanvasColors Colors{.Window = WindowColour, .Highlight = HighlightColour};
constexpr Rgb32 Red = ToRgb32(ArtPalette[9]);
constexpr Rgb32 Navy = ToRgb32(ArtPalette[4]);

// A font whose 'A' is a full top row and a full left column.
GlyphFont TestFont() {
  GlyphFont font;
  // Both strokes run to the cell's far edges, column 7 and row 15, so a grid line that takes those
  // edges visibly cuts them.
  font.Glyphs['A'][0] = 0xFF;
  for (int row = 1; row < GlyphHeight; ++row) font.Glyphs['A'][row] = 0x80;
  return font;
}

// What one 8 x 16 cell shows, pixel by pixel as (column, row).
PixelImage Paint(CellLook look, int scale = 1) {
  const GlyphFont font = TestFont();
  CellCache cache(font, ArtPalette);
  PixelImage image(GlyphWidth * scale, GlyphHeight * scale);
  PaintCell(image, 0, 0, scale, TArtCell{9, 4, 'A'}, TextEncoding::Bytes, cache, Colors, look);
  return image;
}

TEST(CellPainter, GlyphInTheForegroundOnTheBackground) {
  const PixelImage image = Paint({});
  EXPECT_EQ(image.At(0, 0), Red);
  EXPECT_EQ(image.At(7, 0), Red);
  EXPECT_EQ(image.At(0, 15), Red);
  EXPECT_EQ(image.At(1, 1), Navy);
  EXPECT_EQ(image.At(7, 15), Navy);  // without the grid the cell is filled to its edges
}

TEST(CellPainter, GridLeavesTheLastColumnAndRowToTheCanvasColour) {
  const struct {
    const char* Name;
    CellLook Look;
    Rgb32 Line;
  } cases[] = {
      {"grid", {.Grid = true}, WindowColour},
      {"grid at the cursor", {.Grid = true, .Cursor = true}, HighlightColour},
  };
  for (const auto& c : cases) {
    const PixelImage image = Paint(c.Look);
    for (int row = 0; row < GlyphHeight; ++row) EXPECT_EQ(image.At(7, row), c.Line) << c.Name;
    for (int col = 0; col < GlyphWidth; ++col) EXPECT_EQ(image.At(col, 15), c.Line) << c.Name;
    EXPECT_EQ(image.At(6, 0), Red) << c.Name;  // the glyph is clipped to 7 x 15
    EXPECT_EQ(image.At(0, 14), Red) << c.Name;
    // This is the last pixel inside the grid lines; it must still be filled with the cell's
    // background.
    EXPECT_EQ(image.At(6, 14), Navy) << c.Name;
  }
}

TEST(CellPainter, CursorWithoutGridShowsOnlyAsTheFocusRectangle) {
  EXPECT_EQ(Paint({.Cursor = true}).Pixels, Paint({}).Pixels);
  const PixelImage focused = Paint({.Cursor = true, .FocusRect = true});
  // The XOR flips the three colour bytes and leaves the top byte alone. The edge pixels tested
  // here are inverted where column + row is even: (0, 0), (2, 0) and (7, 1), but not (1, 0).
  EXPECT_EQ(focused.At(0, 0), Red ^ 0x00FFFFFF);  // every other edge pixel is inverted
  EXPECT_EQ(focused.At(1, 0), Red);
  EXPECT_EQ(focused.At(2, 0), Red ^ 0x00FFFFFF);
  EXPECT_EQ(focused.At(7, 1), Navy ^ 0x00FFFFFF);
  EXPECT_EQ(focused.At(3, 3), Navy);  // the inside stays
}

TEST(CellPainter, ScalesByWholePixels) {
  const PixelImage small = Paint({.Grid = true});
  const PixelImage big = Paint({.Grid = true}, 3);
  for (int y = 0; y < big.Height; ++y) {
    // Integer division sends each 3 x 3 block back to one source pixel: x = 21 to 23 all read
    // column 7, so the grid line grows to three pixels too.
    for (int x = 0; x < big.Width; ++x) ASSERT_EQ(big.At(x, y), small.At(x / 3, y / 3));
  }
}

// The cell as it must look: every pixel of the glyph in its colour, nothing else.
PixelImage Expected(const GlyphRows& glyph, Rgb32 fore, Rgb32 back) {
  PixelImage image(GlyphWidth, GlyphHeight);
  for (int row = 0; row < GlyphHeight; ++row) {
    for (int col = 0; col < GlyphWidth; ++col) {
      image.At(col, row) = (glyph[row] & (0x80 >> col)) ? fore : back;
    }
  }
  return image;
}

TEST(CellCache, KeepsEachCharacterEncodingAndColourPairApart) {
  GlyphFont font = TestFont();
  font.Glyphs[0x80].fill(0xF0);  // the euro sign's byte
  CellCache cache(font, ArtPalette);
  const struct {
    TArtCell Cell;
    TextEncoding Encoding;
    CellLook Look;
    PixelImage Shows;
  } cases[] = {
      {{9, 4, 'A'}, TextEncoding::Bytes, {.Grid = true}, Paint({.Grid = true})},
      {{9, 4, 'A'}, TextEncoding::Bytes, {}, Paint({})},  // the grid was not kept with the cell
      {{4, 9, 'A'}, TextEncoding::Bytes, {}, Expected(font.Glyphs['A'], Navy, Red)},
      {{9, 4, 0x80}, TextEncoding::Bytes, {}, Expected(font.Glyphs[0x80], Red, Navy)},
      {{9, 4, 0x80}, TextEncoding::Utf8, {}, Expected(HexBoxGlyph(0x80), Red, Navy)},
      {{9, 4, 0x80}, TextEncoding::Bytes, {}, Expected(font.Glyphs[0x80], Red, Navy)},
      // The extended colours have colours of their own; past the 99 they wrap round.
      {{52, 28, 'A'}, TextEncoding::Bytes, {}, Expected(font.Glyphs['A'], 0xFFFF0000, 0xFF740000)},
      {{108, 103, 'A'}, TextEncoding::Bytes, {}, Expected(font.Glyphs['A'], Red, Navy)},
  };
  for (const auto& c : cases) {
    PixelImage image(GlyphWidth, GlyphHeight);
    PaintCell(image, 0, 0, 1, c.Cell, c.Encoding, cache, Colors, c.Look);
    EXPECT_EQ(image.Pixels, c.Shows.Pixels) << &c - cases;
  }
  EXPECT_EQ(cache.Size(), 5u);
}

TEST(CellCache, StaysWithinItsLimitAndStillDrawsRight) {
  const GlyphFont font = TestFont();
  CellCache cache(font, ArtPalette, 3);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 10; ++i) {
      const TArtCell cell{static_cast<uint8_t>(i), static_cast<uint8_t>(15 - i), 'A'};
      const int scale = 1 + (i + round) % 2;
      PixelImage image(GlyphWidth * scale, GlyphHeight * scale);
      PaintCell(image, 0, 0, scale, cell, TextEncoding::Bytes, cache, Colors, {});
      CellCache fresh(font, ArtPalette);
      PixelImage reference(image.Width, image.Height);
      PaintCell(reference, 0, 0, scale, cell, TextEncoding::Bytes, fresh, Colors, {});
      ASSERT_EQ(image.Pixels, reference.Pixels) << round << " " << i;
      ASSERT_LE(cache.Size(), 3u);
    }
  }
}

// The cache draws in its own palette, and after a switch it serves no cell of the palette before,
// not even the one it drew last.
TEST(CellCache, DrawsInItsPaletteAndStartsAfreshForAnother) {
  const GlyphFont font = TestFont();
  const TArtCell cell{9, 4, 'A'};
  CellCache cache(font, OtherPalette);
  const auto paint = [&](const TArtCell& painted) {
    PixelImage image(GlyphWidth, GlyphHeight);
    PaintCell(image, 0, 0, 1, painted, TextEncoding::Bytes, cache, Colors, {});
    return image.Pixels;
  };
  const Rgb32 other_red = ToRgb32(OtherPalette[9]);
  const Rgb32 other_navy = ToRgb32(OtherPalette[4]);
  ASSERT_NE(other_red, Red);
  EXPECT_EQ(paint(cell), Expected(font.Glyphs['A'], other_red, other_navy).Pixels);
  EXPECT_EQ(paint({108, 103, 'A'}), Expected(font.Glyphs['A'], other_red, other_navy).Pixels);
  EXPECT_EQ(
      paint({52, 28, 'A'}),
      Expected(font.Glyphs['A'], ToRgb32(OtherPalette[52]), ToRgb32(OtherPalette[28])).Pixels);

  cache.SetPalette(ArtPalette);
  EXPECT_EQ(cache.Palette(), ArtPalette);
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(paint(cell), Expected(font.Glyphs['A'], Red, Navy).Pixels);
  EXPECT_EQ(paint({4, 9, 'A'}), Expected(font.Glyphs['A'], Navy, Red).Pixels);
  EXPECT_EQ(cache.Size(), 2u);

  cache.SetPalette(ColorPalette(ArtPalette));  // an equal palette keeps the cells drawn
  EXPECT_EQ(cache.Size(), 2u);
  cache.SetPalette(OtherPalette);
  EXPECT_EQ(paint(cell), Expected(font.Glyphs['A'], other_red, other_navy).Pixels);
}

// A picture made Utf8 looks as it did as bytes, the hex boxes of control and undefined bytes
// included.
TEST(CellPainter, AllBytesLookTheSameOnceThePictureIsUtf8) {
  std::string error;
  const auto font = LoadDefaultGlyphFont(error);
  ASSERT_TRUE(font) << error;
  TArtPicture bytes;
  ClearArt(bytes);
  for (int b = 0; b < 256; ++b) {
    SetCell(bytes, b % ArtCols, b / ArtCols, b % 16, (b / 16 + 3) % 16, static_cast<char32_t>(b));
  }
  TArtPicture utf8 = bytes;
  MakeUtf8(utf8);
  ASSERT_EQ(utf8.Encoding, TextEncoding::Utf8);
  ASSERT_EQ(utf8[0x80 % ArtCols][0x80 / ArtCols].Ch, U'\u20AC');  // not only the encoding changed
  const PixelImage before = PaintPicture(bytes, *font, ArtPalette, Colors, false, 1);
  const PixelImage after = PaintPicture(utf8, *font, ArtPalette, Colors, false, 1);
  for (int b = 0; b < 256; ++b) {
    const int x = b % ArtCols * GlyphWidth;
    const int y = b / ArtCols * GlyphHeight;
    for (int dy = 0; dy < GlyphHeight; ++dy) {
      for (int dx = 0; dx < GlyphWidth; ++dx) {
        ASSERT_EQ(after.At(x + dx, y + dy), before.At(x + dx, y + dy)) << "byte " << b;
      }
    }
  }
}

TEST(CellPainter, WholePicture) {
  TArtPicture picture{};
  picture.Fill(BlankCell);
  picture[79][49] = TArtCell{9, 4, 'A'};
  const PixelImage image = PaintPicture(picture, TestFont(), ArtPalette, Colors, false, 1);
  EXPECT_EQ(image.Width, 640);
  EXPECT_EQ(image.Height, 800);
  EXPECT_EQ(image.At(0, 0), ToRgb32(ArtPalette[15]));
  EXPECT_EQ(image.At(632, 784), Red);
  EXPECT_EQ(image.At(639, 799), Navy);

  const PixelImage other = PaintPicture(picture, TestFont(), OtherPalette, Colors, false, 1);
  EXPECT_EQ(other.At(0, 0), ToRgb32(OtherPalette[15]));
  EXPECT_EQ(other.At(632, 784), ToRgb32(OtherPalette[9]));
  EXPECT_EQ(other.At(639, 799), ToRgb32(OtherPalette[4]));

  picture.Encoding = TextEncoding::Utf8;  // the same cell now a lower half block
  picture[79][49].Ch = U'\u2584';
  const PixelImage utf8 = PaintPicture(picture, TestFont(), ArtPalette, Colors, false, 1);
  EXPECT_EQ(utf8.At(632, 784 + 7), Navy);
  EXPECT_EQ(utf8.At(632, 784 + 8), Red);
}

}  // namespace
}  // namespace vantile
