// SPDX-License-Identifier: GPL-3.0-or-later
// Palette index <-> IRC colour number.
#include "model/color_codes.h"

#include <array>

namespace vantile {
namespace {

constexpr std::array<uint8_t, 16> IrcToIndex{15, 0, 4, 2, 9, 1, 5, 3, 11, 10, 6, 14, 12, 13, 8, 7};
constexpr std::array<uint8_t, 16> IndexToIrc{1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0};

// The extended colours 16-98 as 0xRRGGBB, in the table that IRC clients share.
// clang-format off
constexpr std::array<uint32_t, 83> Extended{
    0x470000, 0x472100, 0x474700, 0x324700, 0x004700, 0x00472c, 0x004747, 0x002747, 0x000047,
    0x2e0047, 0x470047, 0x47002a, 0x740000, 0x743a00, 0x747400, 0x517400, 0x007400, 0x007449,
    0x007474, 0x004074, 0x000074, 0x4b0074, 0x740074, 0x740045, 0xb50000, 0xb56300, 0xb5b500,
    0x7db500, 0x00b500, 0x00b571, 0x00b5b5, 0x0063b5, 0x0000b5, 0x7500b5, 0xb500b5, 0xb5006b,
    0xff0000, 0xff8c00, 0xffff00, 0xb2ff00, 0x00ff00, 0x00ffa0, 0x00ffff, 0x008cff, 0x0000ff,
    0xa500ff, 0xff00ff, 0xff0098, 0xff5959, 0xffb459, 0xffff71, 0xcfff60, 0x6fff6f, 0x65ffc9,
    0x6dffff, 0x59b4ff, 0x5959ff, 0xc459ff, 0xff66ff, 0xff59bc, 0xff9c9c, 0xffd39c, 0xffff9c,
    0xe2ff9c, 0x9cff9c, 0x9cffdb, 0x9cffff, 0x9cd3ff, 0x9c9cff, 0xdc9cff, 0xff9cff, 0xff94d3,
    0x000000, 0x131313, 0x282828, 0x363636, 0x4d4d4d, 0x656565, 0x818181, 0x9f9f9f, 0xbcbcbc,
    0xe2e2e2, 0xffffff,
};
// clang-format on

constexpr int Square(int v) { return v * v; }

constexpr uint8_t NearestReadingIndex(uint32_t rgb) {
  const int red = (rgb >> 16) & 0xFF;
  const int green = (rgb >> 8) & 0xFF;
  const int blue = rgb & 0xFF;
  uint8_t best = 0;
  int best_distance = -1;
  for (uint8_t index = 0; index < ReadingColors.size(); ++index) {
    const TColorRef c = ReadingColors[index];
    const int distance =
        Square(red - RedOf(c)) + Square(green - GreenOf(c)) + Square(blue - BlueOf(c));
    if (best_distance < 0 || distance < best_distance) {  // strictly closer: ties keep the lower
      best = index;
      best_distance = distance;
    }
  }
  return best;
}

constexpr std::array<uint8_t, 83> ExtendedToIndex = [] {
  std::array<uint8_t, 83> indexes{};
  for (size_t i = 0; i < Extended.size(); ++i) indexes[i] = NearestReadingIndex(Extended[i]);
  return indexes;
}();

}  // namespace

uint8_t IrcToColorIndex(uint8_t irc) {
  if (irc >= 16 && irc < IrcDefaultColor) return ExtendedToIndex[irc - 16];
  return IrcToIndex[irc % 16];
}

uint8_t NearestColorIndex(uint8_t red, uint8_t green, uint8_t blue) {
  return NearestReadingIndex(uint32_t{red} << 16 | uint32_t{green} << 8 | blue);
}

uint8_t ColorIndexToIrc(uint8_t index) { return IndexToIrc[index % 16]; }

}  // namespace vantile
