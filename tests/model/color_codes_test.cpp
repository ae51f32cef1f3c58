// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_codes.h"

#include <gtest/gtest.h>

namespace vantile {
namespace {

// IRC number, palette index, colour name.
struct Pair {
  int Irc, Index;
  const char* Colour;
};
// Both columns hold each number from 0 to 15 once, so the table can be read in either direction.
constexpr Pair Pairs[] = {
    {0, 15, "white"},  {1, 0, "black"},     {2, 4, "navy"},   {3, 2, "green"},
    {4, 9, "red"},     {5, 1, "maroon"},    {6, 5, "purple"}, {7, 3, "olive"},
    {8, 11, "yellow"}, {9, 10, "lime"},     {10, 6, "teal"},  {11, 14, "aqua"},
    {12, 12, "blue"},  {13, 13, "fuchsia"}, {14, 8, "gray"},  {15, 7, "silver"},
};

TEST(ColorCodes, MapBothWaysByTheTables) {
  for (const Pair& p : Pairs) {
    // The row for red, for example, asks that IRC 4 gives index 9 and that index 9 gives IRC 4.
    EXPECT_EQ(IrcToColorIndex(p.Irc), p.Index) << p.Colour;
    EXPECT_EQ(ColorIndexToIrc(p.Index), p.Irc) << p.Colour;
  }
}

// The extended colours go to the nearest palette colour; numbers no code spells, modulo 16.
TEST(ColorCodes, ExtendedColoursTakeTheNearestPaletteColour) {
  const struct { int Irc, Index; } cases[] = {
      {16, 1},  {28, 1},  {40, 1},  {52, 9},  {54, 11}, {56, 10}, {58, 14}, {60, 12},
      {62, 13}, {24, 4},  {36, 4},  {48, 4},  {88, 0},  {92, 8},  {93, 8},  {96, 7},
      {97, 15}, {98, 15}, {99, 2},  {255, 7},
  };
  // 99 and 255 take the modulo path: 99 leaves 3, which is green at index 2, and 255 leaves 15,
  // which is silver at index 7.
  for (const auto& c : cases) EXPECT_EQ(IrcToColorIndex(c.Irc), c.Index) << c.Irc;
  // Palette indexes wrap as well: 16 becomes 0, black, which is IRC 1.
  EXPECT_EQ(ColorIndexToIrc(16), 1);
  EXPECT_EQ(ColorIndexToIrc(255), ColorIndexToIrc(15));
}

TEST(ColorCodes, AreInversePermutations) {
  for (int n = 0; n < 16; ++n) EXPECT_EQ(ColorIndexToIrc(IrcToColorIndex(n)), n) << n;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(IrcToColorIndex(ColorIndexToIrc(i)), i) << i;
}

TEST(ColorCodes, OnlyBlueAndFuchsiaKeepTheirNumbers) {
  // A lookup in the wrong direction would go unnoticed at 12 and 13, but not at the other indexes.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColorIndexToIrc(i) == i, i == 12 || i == 13) << i;
}

}  // namespace
}  // namespace vantile
