// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_codes.h"

#include <gtest/gtest.h>

#include <map>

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

// The extended colours are their own indexes both ways; numbers no code spells go modulo 16.
TEST(ColorCodes, ExtendedColoursAreTheirOwnIndexes) {
  for (int n = 16; n <= 98; ++n) {
    EXPECT_EQ(IrcToColorIndex(n), n) << n;
    EXPECT_EQ(ColorIndexToIrc(n), n) << n;
  }
  const struct { int Number, Index; } past[] = {{99, 2}, {100, 9}, {255, 7}};
  for (const auto& c : past) EXPECT_EQ(IrcToColorIndex(c.Number), c.Index) << c.Number;
  EXPECT_EQ(ColorIndexToIrc(99), ColorIndexToIrc(3));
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
  // An extended colour's RGB goes where a search of the reading colours puts it.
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
  for (const uint32_t rgb : ExtendedColorsRgb) {
    EXPECT_EQ(NearestColorIndex(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF),
              nearest(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF))
        << std::hex << rgb;
  }
  EXPECT_EQ(NearestColorIndex(0x60, 0x60, 0x60), 8);  // nearer gray than black
  EXPECT_EQ(NearestColorIndex(0x20, 0x20, 0x20), 0);
}

// Among all 99 each extended colour finds itself, but for those that are one of the 16 exactly:
// a tie keeps the lower index.
TEST(ColorCodes, TheNearestOfNinetyNine) {
  const std::map<int, int> same_as_one_of_16 = {
      {52, palette::Red},  {54, palette::Yellow},  {56, palette::Lime},  {58, palette::Aqua},
      {60, palette::Blue}, {62, palette::Fuchsia}, {88, palette::Black}, {98, palette::White}};
  for (int n = 16; n <= 98; ++n) {
    const uint32_t rgb = ExtendedColorsRgb[n - 16];
    const auto found = same_as_one_of_16.find(n);
    EXPECT_EQ(NearestColorIndex(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF, ColorDepth::NinetyNine),
              found == same_as_one_of_16.end() ? n : found->second)
        << n;
  }
  const struct {
    uint32_t Rgb;
    int Index;
  } cases[] = {
      {0x000000, palette::Black},
      {0xFFFFFF, palette::White},
      {0x800000, palette::Maroon},
      {0x460101, 16},
      {0xFF8800, 53},
      {0x121212, 89},
      {0x606060, 93},
      {0xC0C0C0, palette::Silver},
      {0xB8B8B8, 96},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        NearestColorIndex(c.Rgb >> 16, c.Rgb >> 8 & 0xFF, c.Rgb & 0xFF, ColorDepth::NinetyNine),
        c.Index)
        << std::hex << c.Rgb;
  }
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
