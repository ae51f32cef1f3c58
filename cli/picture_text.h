// The picture as text for vantile-art to print: cell by cell for tools, in colour for people.
#pragma once

#include <string>

namespace vantile {

// ArtBuffer as 50 lines of 80 tokens separated by one space, each token four lowercase hex digits:
// the Fore and Back palette indexes, then the Ch byte. Every line ends in LF.
std::string CellsText();

// SaveRegion as "Left Top Right Bottom" and LF.
std::string RegionText();

// The cells of SaveRegion for a terminal: the palette's colours as 24-bit colour escapes, the
// characters in UTF-8 through the code page (control bytes as visible stand-ins), one line per row
// that ends with the attributes reset.
std::string TerminalText();

}  // namespace vantile
