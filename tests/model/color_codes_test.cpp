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
constexpr Pair Pairs[] = {
    {0, 15, "white"},  {1, 0, "black"},     {2, 4, "navy"},   {3, 2, "green"},
    {4, 9, "red"},     {5, 1, "maroon"},    {6, 5, "purple"}, {7, 3, "olive"},
    {8, 11, "yellow"}, {9, 10, "lime"},     {10, 6, "teal"},  {11, 14, "aqua"},
    {12, 12, "blue"},  {13, 13, "fuchsia"}, {14, 8, "gray"},  {15, 7, "silver"},
};

TEST(ColorCodes, MapBothWaysByTheTables) {
  for (const Pair& p : Pairs) {
    EXPECT_EQ(IrcToColorIndex(p.Irc), p.Index) << p.Colour;
    EXPECT_EQ(ColorIndexToIrc(p.Index), p.Irc) << p.Colour;
  }
}

// The extended colours go to the nearest palette colour; numbers no code spells, modulo 16.
TEST(ColorCodes, ExtendedColoursTakeTheNearestPaletteColour) {
  const struct {
    int Irc, Index;
  } cases[] = {
      {16, 1},  {28, 1},  {40, 1},  {52, 9},  {54, 11}, {56, 10}, {58, 14},
      {60, 12}, {62, 13}, {24, 4},  {36, 4},  {48, 4},  {88, 0},  {92, 8},
      {93, 8},  {96, 7},  {97, 15}, {98, 15}, {99, 2},  {255, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(IrcToColorIndex(c.Irc), c.Index) << c.Irc;
  EXPECT_EQ(ColorIndexToIrc(16), 1);
  EXPECT_EQ(ColorIndexToIrc(255), ColorIndexToIrc(15));
}

// Reading matches against colours of its own: those of the 16 indexes as the first version
// showed them, whichever palette is shown.
TEST(ColorCodes, ReadingMatchesTheFixedReadingColours) {
  const uint32_t rgb[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  ASSERT_EQ(ReadingColors.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const TColorRef c = ReadingColors[i];
    EXPECT_EQ(uint32_t{RedOf(c)} << 16 | uint32_t{GreenOf(c)} << 8 | BlueOf(c), rgb[i]) << i;
    EXPECT_EQ(c >> 24, 0u) << i;
    EXPECT_EQ(NearestColorIndex(RedOf(c), GreenOf(c), BlueOf(c)), i) << i;
  }
  // Every extended colour goes where a search of the reading colours puts it.
  const auto nearest = [&](uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
      const TColorRef c = ReadingColors[i];
      const int distance = (red - RedOf(c)) * (red - RedOf(c)) +
                           (green - GreenOf(c)) * (green - GreenOf(c)) +
                           (blue - BlueOf(c)) * (blue - BlueOf(c));
      if (distance < best_distance) {
        best = i;
        best_distance = distance;
      }
    }
    return best;
  };
  const struct {
    int Irc;
    uint32_t Rgb;  // as IRC clients show it
  } extended[] = {{16, 0x470000}, {52, 0xff0000}, {60, 0x0000ff}, {76, 0x9cffff},
                  {88, 0x000000}, {92, 0x4d4d4d}, {96, 0xbcbcbc}, {98, 0xffffff}};
  for (const auto& c : extended) {
    EXPECT_EQ(IrcToColorIndex(c.Irc), nearest(c.Rgb >> 16, c.Rgb >> 8 & 0xFF, c.Rgb & 0xFF))
        << c.Irc;
  }
  EXPECT_EQ(NearestColorIndex(0x60, 0x60, 0x60), 8);  // nearer gray than black
  EXPECT_EQ(NearestColorIndex(0x20, 0x20, 0x20), 0);
}

TEST(ColorCodes, AreInversePermutations) {
  for (int n = 0; n < 16; ++n) EXPECT_EQ(ColorIndexToIrc(IrcToColorIndex(n)), n) << n;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(IrcToColorIndex(ColorIndexToIrc(i)), i) << i;
}

TEST(ColorCodes, OnlyBlueAndFuchsiaKeepTheirNumbers) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColorIndexToIrc(i) == i, i == 12 || i == 13) << i;
}

}  // namespace
}  // namespace vantile
