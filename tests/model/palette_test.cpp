// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/palette.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <vector>

namespace vantile {
namespace {

TEST(ArtPalette, HoldsTheSixteenColoursAsColorRefs) {
  struct Rgb {
    uint8_t R, G, B;
  };
  const Rgb expected[16] = {
      {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
      {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
      {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
      {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
  };
  ASSERT_EQ(ArtPalette.Size(), 16u);
  EXPECT_EQ(ArtPalette.Size(), CellColorCount);
  for (int i = 0; i < 16; ++i) {
    const TColorRef c = ArtPalette[i];
    EXPECT_EQ(c >> 24, 0u) << i;
    EXPECT_EQ(RedOf(c), expected[i].R) << i;
    EXPECT_EQ(GreenOf(c), expected[i].G) << i;
    EXPECT_EQ(BlueOf(c), expected[i].B) << i;
  }
  EXPECT_EQ(ArtPalette[1], 0x00000080u);  // maroon: red in the low byte
  EXPECT_EQ(ArtPalette[4], 0x00800000u);  // navy: blue in the third byte
}

TEST(ArtPalette, TheIndexNamesNameItsColours) {
  const struct {
    uint8_t Index;
    TColorRef Colour;
  } cases[] = {
      {palette::Black, 0x00000000},  {palette::Maroon, 0x00000080}, {palette::Navy, 0x00800000},
      {palette::Silver, 0x00C0C0C0}, {palette::Gray, 0x00808080},   {palette::Red, 0x000000FF},
      {palette::Blue, 0x00FF0000},   {palette::Aqua, 0x00FFFF00},   {palette::White, 0x00FFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(ArtPalette[c.Index], c.Colour) << int{c.Index};
  EXPECT_EQ(palette::White + 1, CellColorCount);
}

TEST(ColorPalette, KeepsItsColoursInOrderAndWrapsIndexesPastThem) {
  constexpr ColorPalette three{0x000001, 0x000002, 0x000003};
  EXPECT_EQ(three.Size(), 3u);
  EXPECT_EQ(std::vector<TColorRef>(three.begin(), three.end()), (std::vector<TColorRef>{1, 2, 3}));
  const struct {
    size_t Index;
    TColorRef Colour;
  } cases[] = {{0, 1}, {2, 3}, {3, 1}, {7, 2}, {255, 1}};
  for (const auto& c : cases) EXPECT_EQ(three.Color(c.Index), c.Colour) << c.Index;
  for (size_t i = 0; i < 40; ++i) EXPECT_EQ(ArtPalette.Color(i), ArtPalette[i % 16]) << i;
}

TEST(ColorPalette, HoldsOneToNinetyNineColours) {
  std::vector<TColorRef> colours(ColorPalette::MaxColors);
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<TColorRef>(i * 0x010101);
  const ColorPalette irc(colours);
  EXPECT_EQ(irc.Size(), 99u);
  EXPECT_EQ(irc[98], 98 * 0x010101u);
  EXPECT_EQ(irc.Color(99), irc[0]);
  EXPECT_EQ(ColorPalette({0x00FFFFFF}).Color(5), 0x00FFFFFFu);
  colours.push_back(0);
  EXPECT_THROW(static_cast<void>(ColorPalette(colours)), std::length_error);
  EXPECT_THROW(static_cast<void>(ColorPalette(std::span<const TColorRef>())), std::length_error);
}

// A copy is equal until one colour changes; a palette is not equal to its own first colours.
TEST(ColorPalette, EqualWhenEveryColourIsTheSame) {
  ColorPalette changed = ArtPalette;
  EXPECT_EQ(changed, ArtPalette);
  changed[palette::Red] = 0x00000001;
  EXPECT_EQ(changed[palette::Red], 0x00000001u);
  EXPECT_EQ(ArtPalette[palette::Red], 0x000000FFu);  // the constant is a value of its own
  const struct {
    const char* Name;
    ColorPalette Left, Right;
    bool Equal;
  } cases[] = {
      {"the same colours", {1, 2, 3}, {1, 2, 3}, true},
      {"another colour", {1, 2, 3}, {1, 2, 4}, false},
      {"the same colours in another order", {1, 2, 3}, {3, 2, 1}, false},
      {"the first colours of it", {1, 2, 3}, {1, 2}, false},
      {"a colour more that is black", {1, 2}, {1, 2, 0}, false},
      {"a changed copy", changed, ArtPalette, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Left == c.Right, c.Equal) << c.Name;
    EXPECT_EQ(c.Right == c.Left, c.Equal) << c.Name;
  }
}

}  // namespace
}  // namespace vantile
