// Cell dumps and terminal rendering of the picture.
#include "cli/picture_text.h"

#include <cstdio>

#include "model/art_buffer.h"
#include "model/code_page.h"
#include "model/save_region.h"

namespace vantile {
namespace {

// Turns the global picture into strings. CellsText walks all of ArtBuffer, RegionText spells out
// SaveRegion as it stands, and TerminalText walks SaveRegion clipped to the picture, sending
// colours through AppendColor and characters through AppendUtf8. ArtBuffer is indexed column
// first, so the loops that go row by row read it as [col][row].
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// "38" selects the foreground, "48" the background.
void AppendColor(std::string& out, const char* layer, uint8_t index) {
  const TColorRef color = ArtPalette[index % ArtPalette.size()];
  // With components up to 255 the longest escape takes 19 characters and a NUL, so 32 bytes hold
  // it.
  char escape[32];
  std::snprintf(escape, sizeof escape, "\x1b[%s;2;%u;%u;%um", layer, RedOf(color), GreenOf(color),
                BlueOf(color));
  out += escape;
}

}  // namespace

std::string CellsText() {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  // Five characters a cell: four hex digits, and a blank or the row's LF.
  out.reserve(ArtRows * ArtCols * 5);
  for (int row = 0; row < ArtRows; ++row) {
    for (int col = 0; col < ArtCols; ++col) {
      const TArtCell& cell = ArtBuffer[col][row];
      if (col > 0) out += ' ';
      out += Hex[cell.Fore & 0xF];
      out += Hex[cell.Back & 0xF];
      out += Hex[cell.Ch >> 4];
      out += Hex[cell.Ch & 0xF];
    }
    out += '\n';
  }
  return out;
}

std::string RegionText() {
  return std::to_string(SaveRegion.Left) + " " + std::to_string(SaveRegion.Top) + " " +
         std::to_string(SaveRegion.Right) + " " + std::to_string(SaveRegion.Bottom) + "\n";
}

std::string TerminalText() {
  const TGridRect region = ClipToPicture(SaveRegion);
  std::string out;
  for (int32_t row = region.Top; row <= region.Bottom; ++row) {
    for (int32_t col = region.Left; col <= region.Right; ++col) {
      const TArtCell& cell = ArtBuffer[col][row];
      // A colour is sent only where it differs from the cell to the left. The first column always
      // sends both, since the reset ended the row above and there may be no column to its left.
      if (col == region.Left || cell.Fore != ArtBuffer[col - 1][row].Fore) {
        AppendColor(out, "38", cell.Fore);
      }
      if (col == region.Left || cell.Back != ArtBuffer[col - 1][row].Back) {
        AppendColor(out, "48", cell.Back);
      }
      AppendUtf8(out, ByteToChar(cell.Ch));
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace vantile
