// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/block_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "render/cell_painter.h"

namespace vantile {
namespace {

// Checks the glyphs that BlockGlyph draws in code for block elements and Braille, in two ways. The
// first tests paint two neighbouring cells through PaintCell and look at pixel colours, so they
// also cover how cells join. The later ones read the glyph's bits through Lit and compare every
// pixel with a shape computed from a table. The last test pins the edges of the ranges, where
// BlockGlyph must return nothing.
constexpr Rgb32 Red = ToRgb32(ArtPalette[9]);
constexpr Rgb32 Navy = ToRgb32(ArtPalette[4]);

// Bit 7 is the leftmost column: column 0 tests 0x80, column 7 tests 0x01. The row must be below
// GlyphHeight, as nothing checks it here.
bool Lit(const GlyphRows& glyph, int col, int row) { return glyph[row] & (0x80 >> col); }

enum class Layout { SideBySide, OneAbove };

// Two cells of one character in red on navy, as a Utf8 picture's canvas draws them.
PixelImage PaintTwo(char32_t c, Layout layout) {
  // The font has no glyph for the character, so the shape can't come from a font.
  const GlyphFont font;
  CellCache cache(font, ArtPalette);
  const bool side = layout == Layout::SideBySide;
  PixelImage image(GlyphWidth * (side ? 2 : 1), GlyphHeight * (side ? 1 : 2));
  for (int i = 0; i < 2; ++i) {
    // The empty look leaves the grid off. With it on, the last column and row would take the
    // canvas colour and break the join.
    PaintCell(image, side ? i * GlyphWidth : 0, side ? 0 : i * GlyphHeight, 1, TArtCell{9, 4, c},
              TextEncoding::Utf8, cache, {}, {});
  }
  return image;
}

TEST(BlockGlyphs, UpperHalfIsEightRowsOfForegroundOverEightOfBackground) {
  const PixelImage image = PaintTwo(U'\u2580', Layout::SideBySide);
  for (int y = 0; y < GlyphHeight; ++y) {
    for (int x = 0; x < image.Width; ++x) ASSERT_EQ(image.At(x, y), y < 8 ? Red : Navy) << x << y;
  }
}

TEST(BlockGlyphs, ShadesTileWithoutSeamsAcrossTwoCells) {
  // Every 2 x 2 square holds the shade's share, those across the join included.
  const struct {
    char32_t Shade;
    int LitOfFour;
  } cases[] = {{U'\u2591', 1}, {U'\u2592', 2}, {U'\u2593', 3}};
  for (const auto& c : cases) {
    for (const Layout layout : {Layout::SideBySide, Layout::OneAbove}) {
      const PixelImage image = PaintTwo(c.Shade, layout);
      // Stopping one short of each edge keeps the square inside the image. Side by side, x = 7
      // pairs column 7 of the first cell with column 0 of the second.
      for (int y = 0; y + 1 < image.Height; ++y) {
        for (int x = 0; x + 1 < image.Width; ++x) {
          const int lit = (image.At(x, y) == Red) + (image.At(x + 1, y) == Red) +
                          (image.At(x, y + 1) == Red) + (image.At(x + 1, y + 1) == Red);
          ASSERT_EQ(lit, c.LitOfFour)
              << std::hex << uint32_t(c.Shade) << " at " << std::dec << x << "," << y;
        }
      }
    }
  }
}

TEST(BlockGlyphs, HalvesEighthsAndQuadrantsAreExactParts) {
  // The lit rectangle: columns [Left, Right) of rows [Top, Bottom).
  const struct {
    char32_t Char;
    int Left, Top, Right, Bottom;
  } rectangles[] = {
      {0x2580, 0, 0, 8, 8},  {0x2581, 0, 14, 8, 16}, {0x2582, 0, 12, 8, 16}, {0x2583, 0, 10, 8, 16},
      {0x2584, 0, 8, 8, 16}, {0x2585, 0, 6, 8, 16},  {0x2586, 0, 4, 8, 16},  {0x2587, 0, 2, 8, 16},
      {0x2588, 0, 0, 8, 16}, {0x2589, 0, 0, 7, 16},  {0x258A, 0, 0, 6, 16},  {0x258B, 0, 0, 5, 16},
      {0x258C, 0, 0, 4, 16}, {0x258D, 0, 0, 3, 16},  {0x258E, 0, 0, 2, 16},  {0x258F, 0, 0, 1, 16},
      {0x2590, 4, 0, 8, 16}, {0x2594, 0, 0, 8, 2},   {0x2595, 7, 0, 8, 16},
  };
  // An eighth is two rows high or one column wide: U+2583, three eighths, starts at row 16 - 3 * 2
  // = 10. The shades U+2591 to U+2593 are absent because they aren't rectangles.
  for (const auto& r : rectangles) {
    const auto glyph = BlockGlyph(r.Char);
    ASSERT_TRUE(glyph) << std::hex << uint32_t(r.Char);
    for (int row = 0; row < GlyphHeight; ++row) {
      for (int col = 0; col < GlyphWidth; ++col) {
        const bool inside = col >= r.Left && col < r.Right && row >= r.Top && row < r.Bottom;
        ASSERT_EQ(Lit(*glyph, col, row), inside) << std::hex << uint32_t(r.Char);
      }
    }
  }
  // Which quarters are lit: upper left, upper right, lower left, lower right.
  const struct {
    char32_t Char;
    const char* Quarters;
  } quadrants[] = {
      {0x2596, "..X."}, {0x2597, "...X"}, {0x2598, "X..."}, {0x2599, "X.XX"}, {0x259A, "X..X"},
      {0x259B, "XXX."}, {0x259C, "XX.X"}, {0x259D, ".X.."}, {0x259E, ".XX."}, {0x259F, ".XXX"},
  };
  for (const auto& q : quadrants) {
    const auto glyph = BlockGlyph(q.Char);
    ASSERT_TRUE(glyph) << std::hex << uint32_t(q.Char);
    for (int row = 0; row < GlyphHeight; ++row) {
      for (int col = 0; col < GlyphWidth; ++col) {
        // Row 10, column 2 gives index 1 * 2 + 0 = 2, the lower left, which is lit for U+2596
        // ("..X.").
        const bool lit = q.Quarters[(row >= 8) * 2 + (col >= 4)] == 'X';
        ASSERT_EQ(Lit(*glyph, col, row), lit) << std::hex << uint32_t(q.Char);
      }
    }
  }
}

TEST(BlockGlyphs, BrailleDotsOnATwoByFourGrid) {
  // Unicode's dot numbering: the pattern's bit n is dot n + 1, at (column, row) of the grid.
  const struct {
    // Bits 6 and 7 are the bottom row, out of step with the columns above.
    int Col, Row;
  } dots[8] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}};
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    // Pattern 0 has no dots but must still yield a glyph, a blank one.
    const auto glyph = BlockGlyph(0x2800 + pattern);
    ASSERT_TRUE(glyph) << pattern;
    for (int row = 0; row < GlyphHeight; ++row) {
      for (int col = 0; col < GlyphWidth; ++col) {
        // A dot is the middle 2 x 2 of its 4 x 4 square of the cell.
        const bool in_middle = col % 4 == 1 || col % 4 == 2;
        const bool in_middle_row = row % 4 == 1 || row % 4 == 2;
        bool lit = false;
        for (int dot = 0; dot < 8; ++dot) {
          // Pattern 0x40 sets only bit 6, at (0, 3), so columns 1 and 2 of rows 13 and 14 are lit.
          lit |= (pattern >> dot & 1) && dots[dot].Col == col / 4 && dots[dot].Row == row / 4 &&
                 in_middle && in_middle_row;
        }
        ASSERT_EQ(Lit(*glyph, col, row), lit) << pattern << " at " << col << "," << row;
      }
    }
  }
}

TEST(BlockGlyphs, OtherCharactersAreLeftToTheFonts) {
  // Apart from 'A', these are the direct neighbours of the two ranges, U+2580 to U+259F and U+2800
  // to U+28FF, so a bound off by one shows here.
  for (const char32_t c : {U'A', U'\u257F', U'\u25A0', U'\u27FF', U'\u2900'}) {
    EXPECT_FALSE(BlockGlyph(c)) << std::hex << uint32_t(c);
  }
}

}  // namespace
}  // namespace vantile
