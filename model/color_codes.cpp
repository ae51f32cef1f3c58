// SPDX-License-Identifier: GPL-3.0-or-later
// Palette index <-> IRC colour number, and the nearest colour to an RGB one.
#include "model/color_codes.h"

#include <array>

namespace vantile {
namespace {

// The inverse of IrcToIndex, so the two must change together: IRC 4 gives index 9, and entry 9
// here gives 4 back.
constexpr std::array<uint8_t, 16> IndexToIrc{1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0};

constexpr int Square(int v) { return v * v; }

constexpr int Distance(uint32_t rgb, uint32_t other_rgb) {
  return Square(int(rgb >> 16 & 0xFF) - int(other_rgb >> 16 & 0xFF)) +
         Square(int(rgb >> 8 & 0xFF) - int(other_rgb >> 8 & 0xFF)) +
         Square(int(rgb & 0xFF) - int(other_rgb & 0xFF));
}

constexpr uint32_t RgbOf(TColorRef c) {
  return uint32_t{RedOf(c)} << 16 | uint32_t{GreenOf(c)} << 8 | BlueOf(c);
}

// Strictly closer only, so that a tie keeps the lower index: the extended black and white (88,
// 98) never take the place of the 16's.
constexpr uint8_t NearestIndex(uint32_t rgb, ColorDepth depth) {
  uint8_t best = 0;
  int best_distance = Distance(rgb, RgbOf(ReadingColors[0]));
  for (uint8_t index = 1; index < ReadingColors.size(); ++index) {
    const int distance = Distance(rgb, RgbOf(ReadingColors[index]));
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  }
  if (depth == ColorDepth::NinetyNine) {
    for (size_t i = 0; i < ExtendedColorsRgb.size(); ++i) {
      const int distance = Distance(rgb, ExtendedColorsRgb[i]);
      if (distance < best_distance) {
        best = static_cast<uint8_t>(BaseColorCount + i);
        best_distance = distance;
      }
    }
  }
  return best;
}

}  // namespace

uint8_t ColorIndexToIrc(uint8_t index) {
  if (index >= BaseColorCount && index < CellColorCount) return index;
  return IndexToIrc[index % 16];
}

uint8_t NearestColorIndex(uint8_t red, uint8_t green, uint8_t blue, ColorDepth depth) {
  return NearestIndex(uint32_t{red} << 16 | uint32_t{green} << 8 | blue, depth);
}

}  // namespace vantile
