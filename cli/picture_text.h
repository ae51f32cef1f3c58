// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as text for vantile-art to print: cell by cell for tools, in colour for people.
#pragma once

#include <string>

#include "model/palette.h"

namespace vantile {

// ArtBuffer as one line per row of one token per column, separated by one space. A token is the
// Fore and Back palette indexes as one hex digit each, then the character: two hex digits for a
// byte of a Bytes picture or a Utf8 character below U+0080, else "+" and its code point in at
// least four hex digits ("0f+2588"). Hex digits are lower case; every line ends in LF.
std::string CellsText();

// SaveRegion as "Left Top Right Bottom" and LF.
std::string RegionText();

// The cells of SaveRegion for a terminal: the palette's colours as 24-bit colour escapes, the
// characters in UTF-8 (a Bytes picture's through the code page), one line per row that ends with
// the attributes reset. Control codes, and bytes or characters without a glyph, come out as
// visible stand-ins, so nothing in the picture can steer the terminal.
std::string TerminalText(const ColorPalette& palette);

}  // namespace vantile
