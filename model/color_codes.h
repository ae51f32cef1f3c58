// The two maps between palette indexes and the IRC colour numbers that files carry.
#pragma once

#include <cstdint>

namespace vantile {

// Both reduce their argument modulo 16 first, so every value names one of the 16 colours.
uint8_t IrcToColorIndex(uint8_t irc);
uint8_t ColorIndexToIrc(uint8_t index);

}  // namespace vantile
