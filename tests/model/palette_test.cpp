// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/palette.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <vector>

namespace vantile {
namespace {

// Checks the two 99-colour palettes, how a palette is picked by name, and the ColorPalette type
// that holds the colours. The expected values are written out here, so a changed table entry shows
// up as a mismatch. A TColorRef keeps red in its lowest byte, so the tables written as 0xRRGGBB
// are compared only after each colour has been put together again from its channels. The tests
// share no changing state: the one that alters a colour does so in its own copy.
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
  ASSERT_EQ(ArtPalette.Size(), 99u);
  EXPECT_EQ(ArtPalette.Size(), CellColorCount);
  for (int i = 0; i < 16; ++i) {
    const TColorRef c = ArtPalette[i];
    // The channel checks below see only the low three bytes, so a stray bit in the top byte would
    // pass them.
    EXPECT_EQ(c >> 24, 0u) << i;
    EXPECT_EQ(RedOf(c), expected[i].R) << i;
    EXPECT_EQ(GreenOf(c), expected[i].G) << i;
    EXPECT_EQ(BlueOf(c), expected[i].B) << i;
  }
  EXPECT_EQ(ArtPalette[1], 0x00000080u);  // maroon: red in the low byte
  EXPECT_EQ(ArtPalette[4], 0x00800000u);  // navy: blue in the third byte
}

TEST(ArtPalette, TheIndexNamesNameItsColours) {
  // Whole values, blue highest: Aqua is 0x00FFFF00, which read as 0xRRGGBB would be yellow.
  const struct {
    uint8_t Index;
    TColorRef Colour;
  } cases[] = {
      {palette::Black, 0x00000000},  {palette::Maroon, 0x00000080}, {palette::Navy, 0x00800000},
      {palette::Silver, 0x00C0C0C0}, {palette::Gray, 0x00808080},   {palette::Red, 0x000000FF},
      {palette::Blue, 0x00FF0000},   {palette::Aqua, 0x00FFFF00},   {palette::White, 0x00FFFFFF},
  };
  // Widened to int because a uint8_t would be streamed as a character, not a number.
  for (const auto& c : cases) EXPECT_EQ(ArtPalette[c.Index], c.Colour) << int{c.Index};
  EXPECT_EQ(palette::White + 1, BaseColorCount);
}

// mIRC's 16 by their IRC numbers, in the picker's order, and the same 16-98 in both palettes.
TEST(MircPalette, HoldsMircsColours) {
  const uint32_t by_irc_number[16] = {
      0xFFFFFF, 0x000000, 0x00007F, 0x009300, 0xFF0000, 0x7F0000, 0x9C009C, 0xFC7F00,
      0xFFFF00, 0x00FC00, 0x009393, 0x00FFFF, 0x0000FC, 0xFF00FF, 0x7F7F7F, 0xD2D2D2,
  };
  // Entry i is the IRC number of the colour at palette index i: index 3 gives 7, and entry 7 above
  // is 0xFC7F00.
  const int irc_of_index[16] = {1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0};
  // A wrong size ends the test here, before the loops below index as far as 98.
  ASSERT_EQ(MircPalette.Size(), 99u);
  for (int i = 0; i < 16; ++i) {
    const TColorRef c = MircPalette[i];
    // Turns the byte order round: 0x00007FFC has red FC, green 7F and blue 00, which gives
    // 0xFC7F00.
    EXPECT_EQ(uint32_t{RedOf(c)} << 16 | uint32_t{GreenOf(c)} << 8 | BlueOf(c),
              by_irc_number[irc_of_index[i]])
        << i;
  }
  // The index names follow the classic colours, so Olive here names only the position, 3.
  EXPECT_EQ(MircPalette[palette::Olive], 0x00007FFCu);  // orange
  // A few of the extended colours as 0xRRGGBB, and every one alike in both.
  const struct {
    int Index;
    uint32_t Rgb;
  } extended[] = {{16, 0x470000}, {52, 0xFF0000}, {53, 0xFF8C00}, {87, 0xFF94D3},
                  {88, 0x000000}, {92, 0x4D4D4D}, {98, 0xFFFFFF}};
  for (const auto& c : extended) {
    const TColorRef color = MircPalette[c.Index];
    EXPECT_EQ(uint32_t{RedOf(color)} << 16 | uint32_t{GreenOf(color)} << 8 | BlueOf(color), c.Rgb)
        << c.Index;
  }
  for (int i = 16; i < 99; ++i) EXPECT_EQ(MircPalette[i], ArtPalette[i]) << i;
  // The difference must lie in the first 16: index 2 is 0x009300 here and 0x008000 in ArtPalette.
  EXPECT_NE(MircPalette, ArtPalette);
}

TEST(PaletteChoice, ByName) {
  EXPECT_EQ(PaletteOf(PaletteChoice::Classic), ArtPalette);
  EXPECT_EQ(PaletteOf(PaletteChoice::Mirc), MircPalette);
  const struct {
    const char* Name;
    std::optional<PaletteChoice> Choice;
  } cases[] = {{"classic", PaletteChoice::Classic},
               {"Classic", PaletteChoice::Classic},
               {"mirc", PaletteChoice::Mirc},
               {"mIRC", PaletteChoice::Mirc},
               {"", std::nullopt},
               {"mirc ", std::nullopt},
               {"vga", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParsePaletteChoice(c.Name), c.Choice) << c.Name;
  for (const PaletteChoice choice : {PaletteChoice::Classic, PaletteChoice::Mirc}) {
    // Whatever spelling the name function gives must parse back to the same choice.
    EXPECT_EQ(ParsePaletteChoice(PaletteChoiceName(choice)), choice);
  }
}

TEST(ColorPalette, KeepsItsColoursInOrderAndWrapsIndexesPastThem) {
  constexpr ColorPalette three{0x000001, 0x000002, 0x000003};
  EXPECT_EQ(three.Size(), 3u);
  EXPECT_EQ(std::vector<TColorRef>(three.begin(), three.end()), (std::vector<TColorRef>{1, 2, 3}));
  // The index is taken modulo the size: 7 % 3 is 1, the second colour, and 255 % 3 is 0, the
  // first.
  const struct {
    size_t Index;
    TColorRef Colour;
  } cases[] = {{0, 1}, {2, 3}, {3, 1}, {7, 2}, {255, 1}};
  for (const auto& c : cases) EXPECT_EQ(three.Color(c.Index), c.Colour) << c.Index;
  // Only Color is asked to wrap; operator[] gets an index already brought below 99.
  for (size_t i = 0; i < 255; ++i) EXPECT_EQ(ArtPalette.Color(i), ArtPalette[i % 99]) << i;
}

TEST(ColorPalette, HoldsOneToNinetyNineColours) {
  std::vector<TColorRef> colours(ColorPalette::MaxColors);
  // Each index gets a gray of its own, up to 0x626262 at 98, so a colour read from the wrong place
  // shows.
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<TColorRef>(i * 0x010101);
  const ColorPalette irc(colours);
  EXPECT_EQ(irc.Size(), 99u);
  EXPECT_EQ(irc[98], 98 * 0x010101u);
  EXPECT_EQ(irc.Color(99), irc[0]);
  EXPECT_EQ(ColorPalette({0x00FFFFFF}).Color(5), 0x00FFFFFFu);
  // The hundredth colour, one more than MaxColors.
  colours.push_back(0);
  // Without the cast the statement would declare a variable named colours instead of building a
  // palette from the vector.
  EXPECT_THROW(static_cast<void>(ColorPalette(colours)), std::length_error);
  // No colours at all is refused too, as Color would have nothing to wrap to.
  EXPECT_THROW(static_cast<void>(ColorPalette(std::span<const TColorRef>())), std::length_error);
}

// A copy is equal until one colour changes; a palette is not equal to its own first colours.
TEST(ColorPalette, EqualWhenEveryColourIsTheSame) {
  ColorPalette changed = ArtPalette;
  EXPECT_EQ(changed, ArtPalette);
  changed[palette::Red] = 0x00000001;
  EXPECT_EQ(changed[palette::Red], 0x00000001u);
  EXPECT_EQ(ArtPalette[palette::Red], 0x000000FFu);  // the constant is a value of its own
  // Size counts as well as colours: black is 0, so {1, 2} and {1, 2, 0} could pass for equal if an
  // unused place were read as a colour.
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
    // Asked both ways round, since a comparison that stopped at the left side's size would take
    // {1, 2} for equal to {1, 2, 3}.
    EXPECT_EQ(c.Right == c.Left, c.Equal) << c.Name;
  }
}

}  // namespace
}  // namespace vantile
