// SPDX-License-Identifier: GPL-3.0-or-later
// The two maps between palette indexes and the IRC colour numbers that files carry.
#pragma once

#include <cstdint>

namespace vantile {

// 0-15 by the IRC table; 16-98, the extended colours, to the nearest of the 16 palette colours
// (a tie to the lower index). 99, the default colour, means whatever the reader's default is and
// is never handed here; it and larger numbers, which no colour code spells, go modulo 16.
uint8_t IrcToColorIndex(uint8_t irc);
// Reduces its argument modulo 16 first.
uint8_t ColorIndexToIrc(uint8_t index);

// The palette colour nearest to an RGB colour by squared distance, a tie to the lower index.
uint8_t NearestColorIndex(uint8_t red, uint8_t green, uint8_t blue);

// The number that stands for the default colour.
inline constexpr uint8_t IrcDefaultColor = 99;

}  // namespace vantile
