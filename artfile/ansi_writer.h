// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a region of the picture as ANSI art, as DOS viewers and ANSI editors read it: code page
// 437 bytes, SGR colours, and a SAUCE record with the picture's information at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "artfile/sauce.h"
#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {

// The code page 437 byte that writes ch: its own, else that of a glyph of plainly the same shape
// (a black square for a small one, a pointer for a triangle, a corner for a round one). None when
// there is neither, or when the byte is one that viewers act on instead of drawing (TAB, LF, CR,
// SUB, ESC).
std::optional<uint8_t> Cp437Byte(char32_t ch);

// The cells of a region that code page 437 cannot write, which are written as "?".
struct Cp437Misses {
  int Cells = 0;
  // The first of them, row by row: its character (Unicode) and its place in the picture.
  char32_t First = 0;
  int FirstColumn = 0;
  int FirstRow = 0;
};
Cp437Misses CellsWithoutCp437(const TArtPicture& picture, const TGridRect& region);
// What the saving says about them: "" for none.
std::string Cp437MissMessage(const Cp437Misses& misses);

// The art of region, up to the end-of-file byte. The colours start from silver on black and are
// set by SGR only where they change: 30-37 and 40-47, bold for a bright character, blink for a
// bright background (read so with iCE colours), and ESC[0m first where bold or blink must end.
// Each row ends in CR LF, but for a row that fills the width, where the cursor has moved on by
// itself; a row's last cells that are silver-on-black spaces, the blank of ANSI art, are left
// out. The part of region outside the picture is left out.
std::string AnsiArtText(const TArtPicture& picture, const TGridRect& region);

// Whether any cell of region has a bright background, so that the record asks for iCE colours.
bool UsesIceColors(const TArtPicture& picture, const TGridRect& region);

// The record an ANSI file of region carries: the picture's information in code page 437, its
// date or else today (CCYYMMDD), the region's size in cells, iCE colours as the cells need them,
// file type ANSi; art_size is the size of the art before the end-of-file byte.
SauceRecord AnsiSauce(const TArtPicture& picture, const TGridRect& region, std::string_view today,
                      uint64_t art_size);

// The whole file: the art, SUB (26), the comment block when there are comments, and the record.
std::string AnsiArtFile(const TArtPicture& picture, const TGridRect& region,
                        std::string_view today);

// Today as CCYYMMDD, in UTC.
std::string TodaysDate();

// Text for a record field: each character's code page 437 byte, "?" where it has none, at most
// size of them.
std::string Cp437Text(std::string_view utf8, size_t size);

}  // namespace vantile
