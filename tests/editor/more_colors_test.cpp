// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/more_colors.h"

#include <gtest/gtest.h>

namespace vantile {
namespace {

constexpr std::array<ColorSquare, 100> Squares = MoreColorsSquares();

// 0-15 across the top, 16-87 as 12 columns of 6 rows, 88-98 and 99 in the last row: every
// number once, inside the grid, no square over another.
TEST(MoreColors, MircsLayout) {
  for (int n = 0; n <= NoColor; ++n) {
    const ColorSquare& s = Squares[n];
    EXPECT_EQ(s.Number, n);
    EXPECT_GE(s.Left, 0);
    EXPECT_LE(s.Left + s.Width, MoreColorsWidth) << n;
    EXPECT_LE(s.Top + s.Height, MoreColorsHeight) << n;
    EXPECT_EQ(MoreColorsNumberAt(s.Left + s.Width / 2, s.Top + s.Height / 2), n);
    EXPECT_EQ(MoreColorsNumberAt(s.Left, s.Top), n);
    EXPECT_EQ(MoreColorsNumberAt(s.Left + s.Width - 1, s.Top + s.Height - 1), n);
  }
  const auto row_of = [](int n) { return Squares[n].Top; };
  const auto column_of = [](int n) { return Squares[n].Left; };
  for (int n = 1; n < 16; ++n) EXPECT_EQ(row_of(n), row_of(0));
  for (int n = 16; n < 88; ++n) {
    EXPECT_EQ(row_of(n), row_of(16 + (n - 16) / 12 * 12)) << n;  // a row of 12
    EXPECT_EQ(column_of(n), column_of(16 + (n - 16) % 12)) << n;
    EXPECT_GT(row_of(n), row_of(0));
  }
  EXPECT_GT(row_of(28), row_of(16));
  for (int n = 88; n <= NoColor; ++n) {
    EXPECT_EQ(row_of(n), row_of(88));
    EXPECT_EQ(column_of(n), column_of(16 + n - 88));
  }
  EXPECT_GT(row_of(88), row_of(87));
  // The top row and the others span the same width.
  EXPECT_EQ(Squares[15].Left + Squares[15].Width, Squares[27].Left + Squares[27].Width);
  // Between the rows' sections and beyond the grid there is no colour.
  EXPECT_EQ(MoreColorsNumberAt(1, Squares[0].Height + 1), std::nullopt);
  EXPECT_EQ(MoreColorsNumberAt(-1, 1), std::nullopt);
  EXPECT_EQ(MoreColorsNumberAt(MoreColorsWidth, 1), std::nullopt);
}

TEST(MoreColors, APickGivesTheCellsColour) {
  const struct {
    uint8_t Number;
    ColorLayer Layer;
    uint8_t Index;
  } cases[] = {
      {0, ColorLayer::Fore, palette::White},
      {1, ColorLayer::Back, palette::Black},
      {7, ColorLayer::Fore, palette::Olive},
      {15, ColorLayer::Back, palette::Silver},
      {16, ColorLayer::Fore, 16},
      {52, ColorLayer::Back, 52},
      {98, ColorLayer::Fore, 98},
      {NoColor, ColorLayer::Fore, palette::Black},
      {NoColor, ColorLayer::Back, palette::White},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PickedColorIndex(c.Number, c.Layer), c.Index) << int{c.Number};
  }
}

}  // namespace
}  // namespace vantile
