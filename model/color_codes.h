// SPDX-License-Identifier: GPL-3.0-or-later
// The two maps between colour indexes and the IRC colour numbers that files carry, and the
// nearest colour to an outside one.
#pragma once

#include <array>
#include <cstdint>

#include "model/palette.h"

namespace vantile {

// What reading matches ANSI art's 256 and 24-bit colours against: the 16 colours of the cells'
// indexes as the first version showed them (and, for 99 colours, the extended colours). Fixed,
// whichever palette is shown, so that the same file always loads into the same indexes.
inline constexpr std::array<TColorRef, BaseColorCount> ReadingColors{
    0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
    0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
};

// 0-15 by the IRC table; 16-98, the extended colours, are their own indexes. 99, the default
// colour, means whatever the reader's default is and is never handed here; it and larger
// numbers, which no colour code spells, go modulo 16. Inline: the reader turns every colour code
// of a file into indexes.
inline uint8_t IrcToColorIndex(uint8_t irc) {
  constexpr std::array<uint8_t, 16> IrcToIndex{15, 0,  4, 2,  9,  1,  5, 3,
                                               11, 10, 6, 14, 12, 13, 8, 7};
  if (irc >= BaseColorCount && irc < CellColorCount) return irc;
  return IrcToIndex[irc % 16];
}
// 0-15 by the IRC table, 16-98 as they are; larger indexes modulo 16.
uint8_t ColorIndexToIrc(uint8_t index);

// Which colours a colour of outside art (ANSI's 256 and 24-bit colours) becomes: the nearest of
// the 16, as the first version read it, or of all 99.
enum class ColorDepth : uint8_t { Sixteen, NinetyNine };

// The index of the colour nearest to an RGB colour by squared distance, a tie to the lower index:
// among the ReadingColors, and for NinetyNine the extended colours too.
uint8_t NearestColorIndex(uint8_t red, uint8_t green, uint8_t blue,
                          ColorDepth depth = ColorDepth::Sixteen);

// The number that stands for the default colour.
inline constexpr uint8_t IrcDefaultColor = 99;

}  // namespace vantile
