// SPDX-License-Identifier: GPL-3.0-or-later
// A palette unlike the default in every colour, for tests that drawing takes the palette it is
// handed and not the default.
#pragma once

#include "model/palette.h"

namespace vantile {

// Each default colour with bit 6 of every component flipped: still 16 different colours, each on
// the same side of 128 in every component as the default one, so contrasting marks stay as they
// were.
inline constexpr ColorPalette OtherPalette = [] {
  ColorPalette other = ArtPalette;
  for (size_t i = 0; i < other.Size(); ++i) other[i] ^= 0x00404040;
  return other;
}();

}  // namespace vantile
