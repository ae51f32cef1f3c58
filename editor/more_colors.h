// SPDX-License-Identifier: GPL-3.0-or-later
// The More colours grid: where each IRC colour number has its square, as mIRC lays them out, and
// which colour a pick of one gives a cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/palette.h"

namespace vantile {

// One square of the grid, in pixels from its top-left corner.
struct ColorSquare {
  uint8_t Number;  // the IRC colour number; 99 is "no colour"
  int Left, Top, Width, Height;
};

// 0-15 in a row, 16-87 as 12 columns of 6 rows (each row one hue's shades run), then the greys
// 88-98 and 99 in a row. The first row's 16 squares take the width of the others' 12.
inline constexpr int MoreColorsWidth = 288;
inline constexpr int MoreColorsHeight = 8 * 18 + 2 * 4;  // eight rows, a gap round the middle
inline constexpr int NoColor = 99;

constexpr std::array<ColorSquare, 100> MoreColorsSquares() {
  std::array<ColorSquare, 100> squares{};
  constexpr int RowHeight = 18;
  constexpr int Gap = 4;
  for (int n = 0; n < 16; ++n) {
    squares[n] = {static_cast<uint8_t>(n), n * 18, 0, 18, RowHeight};
  }
  for (int n = 16; n < 88; ++n) {
    const int at = n - 16;
    squares[n] = {static_cast<uint8_t>(n), at % 12 * 24, RowHeight + Gap + at / 12 * RowHeight, 24,
                  RowHeight};
  }
  for (int n = 88; n <= NoColor; ++n) {
    squares[n] = {static_cast<uint8_t>(n), (n - 88) * 24, 7 * RowHeight + 2 * Gap, 24, RowHeight};
  }
  return squares;
}

// The IRC colour number whose square holds the point, if any.
std::optional<uint8_t> MoreColorsNumberAt(int x, int y);

// What a cell takes when the number is picked for its foreground or background: the colour's
// index, and for "no colour" the colour a line starts with, black on white.
enum class ColorLayer : uint8_t { Fore, Back };
uint8_t PickedColorIndex(uint8_t number, ColorLayer layer);

}  // namespace vantile
