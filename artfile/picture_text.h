// SPDX-License-Identifier: GPL-3.0-or-later
// A picture as text to print: cell by cell for tools, in colour for a terminal.
#pragma once

#include <string>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "model/save_region.h"

namespace vantile {

// The picture as one line per row of one token per column, separated by one space. A token is the
// Fore and Back palette indexes as one hex digit each, then the character: two hex digits for a
// byte of a Bytes picture or a Utf8 character below U+0080, else "+" and its code point in at
// least four hex digits ("0f+2588"). Hex digits are lower case; every line ends in LF. A cell with
// a colour from 16 up gives its two IRC colour numbers in decimal in place of the two digits:
// "{52,1}41" for an "A" of colour 52 on black.
std::string CellsText(const TArtPicture& picture);

// The region as "Left Top Right Bottom" and LF.
std::string RegionText(const TGridRect& region);

// The character shown for a cell's character ch, for a terminal or a web page: a Bytes picture's
// byte through the code page, control codes and C1 controls as visible stand-ins.
char32_t ShownChar(const TArtPicture& picture, char32_t ch);

// The cells of region for a terminal: the palette's colours as 24-bit colour escapes, the
// characters in UTF-8 (a Bytes picture's through the code page), one line per row that ends with
// the attributes reset. Control codes, and bytes or characters without a glyph, come out as
// visible stand-ins, so nothing in the picture can steer the terminal. The part of region outside
// the picture is left out.
std::string TerminalText(const TArtPicture& picture, const TGridRect& region,
                         const ColorPalette& palette);

}  // namespace vantile
