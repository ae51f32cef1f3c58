// SPDX-License-Identifier: GPL-3.0-or-later
// The More colours grid's squares and picks.
#include "editor/more_colors.h"

#include "model/art_buffer.h"
#include "model/color_codes.h"

namespace vantile {

// Left and top edges belong to a square, right and bottom edges do not: x 18 in the top row gives
// 1, not 0. The gaps, such as y 18 to 21, give nothing.
std::optional<uint8_t> MoreColorsNumberAt(int x, int y) {
  static constexpr std::array<ColorSquare, 100> Squares = MoreColorsSquares();
  for (const ColorSquare& square : Squares) {
    if (x >= square.Left && x < square.Left + square.Width && y >= square.Top &&
        y < square.Top + square.Height) {
      return square.Number;
    }
  }
  return std::nullopt;
}

uint8_t PickedColorIndex(uint8_t number, ColorLayer layer) {
  // Numbers from 99 up stop here, so IrcToColorIndex gets only 0-98.
  if (number >= NoColor) return layer == ColorLayer::Fore ? BlankCell.Fore : BlankCell.Back;
  return IrcToColorIndex(number);
}

}  // namespace vantile
