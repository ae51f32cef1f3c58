// SPDX-License-Identifier: GPL-3.0-or-later
// The art reader as it was at commit 4f5c78b, before it decided each file's encoding: kept, with
// the picture and colour code text it read into, only to measure today's reader against it on
// the same bytes. Not used by the program.
#pragma once

#include <array>
#include <cstdint>

#include "artfile/byte_source.h"

namespace vantile::reader_4f5c78b {

struct TArtCell {
  uint8_t Fore = 0;
  uint8_t Back = 0;
  uint8_t Ch = 0;
};

inline constexpr int ArtCols = 80;
inline constexpr int ArtRows = 50;
inline constexpr TArtCell BlankCell{0, 15, ' '};

// Addressed column first, of the one size a picture had then.
using TArtPicture = std::array<std::array<TArtCell, ArtRows>, ArtCols>;

extern TArtPicture ArtBuffer;

enum class ArtMode { Irc, Ansi };

// Clears ArtBuffer and fills it from source, byte by byte: printable bytes are cells, LF ends a
// line, IRC colour codes change the colours, NUL ends the text, and what falls outside 80 x 50 is
// dropped. Reading stops once a line below the picture begins.
void ParseArt(ByteSource& source, ArtMode mode);

}  // namespace vantile::reader_4f5c78b
