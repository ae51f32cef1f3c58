// SPDX-License-Identifier: GPL-3.0-or-later
// ANSI art as DOS showed it: code page 437 bytes, escape sequences that colour and move the
// cursor, and rows that wrap at the art's width.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "artfile/art_reading.h"
#include "artfile/byte_source.h"
#include "artfile/sauce.h"
#include "model/art_buffer.h"
#include "model/color_codes.h"

namespace vantile {

// What the art's SAUCE record, if any, says about how to read it.
struct AnsiOptions {
  int Width = 80;                        // a character written into the last column wraps the row
  bool IceColors = false;                // blink gives a bright background instead
  std::optional<uint64_t> ArtSize = {};  // bytes of art before the record
  // What 256 and 24-bit colours become; not the record's but the reader's choice.
  ColorDepth Colors = ColorDepth::Sixteen;

  static AnsiOptions From(const std::optional<SauceRecord>& sauce,
                          ColorDepth colors = ColorDepth::Sixteen);
};

// The columns that a person asks ANSI art to be read with, as typed: a whole number from 1 to the
// largest picture's columns; nothing for other text.
std::optional<int> ParseAnsiWidth(std::string_view text);

// The blank of ANSI art, which cells the file never writes keep: a space, silver on black.
inline constexpr TArtCell AnsiBlankCell{7, 0, ' '};

// Clears picture to the ANSI blank as a Utf8 picture and reads the art from source into it, up to
// SUB (26), the art's size or the end; sized as art_reading.h says. Cells outside the picture are
// dropped. Once the cursor gets below the rows of the largest picture (that of bounds), the rest
// only counts the rows left out, and reading stops at a character further below than they are
// counted.
ArtReading ParseAnsiArt(ByteSource& source, const AnsiOptions& options, TArtPicture& picture,
                        Sizing sizing = Sizing::ToText, SizeBounds bounds = {});

}  // namespace vantile
