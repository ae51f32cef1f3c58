// Palette index <-> IRC colour number.
#include "model/color_codes.h"

#include <array>

namespace vantile {
namespace {

constexpr std::array<uint8_t, 16> IrcToIndex{15, 0, 4, 2, 9, 1, 5, 3, 11, 10, 6, 14, 12, 13, 8, 7};
constexpr std::array<uint8_t, 16> IndexToIrc{1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0};

}  // namespace

uint8_t IrcToColorIndex(uint8_t irc) { return IrcToIndex[irc % 16]; }

uint8_t ColorIndexToIrc(uint8_t index) { return IndexToIrc[index % 16]; }

}  // namespace vantile
