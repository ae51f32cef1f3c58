// SPDX-License-Identifier: GPL-3.0-or-later
// Cell dumps and terminal rendering of a picture.
#include "artfile/picture_text.h"

#include <cstdio>

#include "model/code_page.h"
#include "model/color_codes.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr char Hex[] = "0123456789abcdef";
constexpr char32_t ReplacementCharacter = 0xFFFD;

void AppendCharToken(std::string& out, const TArtPicture& picture, char32_t ch) {
  const bool one_byte = ch < 0x80 || (picture.Encoding == TextEncoding::Bytes && ch <= 0xFF);
  if (one_byte) {
    out += Hex[ch >> 4];
    out += Hex[ch & 0xF];
    return;
  }
  char code[16];
  std::snprintf(code, sizeof code, "+%04x", static_cast<unsigned>(ch));
  out += code;
}

// "38" selects the foreground, "48" the background.
void AppendColor(std::string& out, const ColorPalette& palette, const char* layer, uint8_t index) {
  const TColorRef color = palette.Color(index);
  char escape[32];
  std::snprintf(escape, sizeof escape, "\x1b[%s;2;%u;%u;%um", layer, RedOf(color), GreenOf(color),
                BlueOf(color));
  out += escape;
}

}  // namespace

char32_t ShownChar(const TArtPicture& picture, char32_t ch) {
  if (picture.Encoding == TextEncoding::Bytes) return ByteToChar(static_cast<uint8_t>(ch));
  if (ch < 0x20 || ch == 0x7F) return ByteToChar(static_cast<uint8_t>(ch));
  // C1 controls, among them the undefined bytes of a picture made UTF-8, could start a terminal
  // escape: they get the stand-in a Bytes picture's undefined bytes get.
  if (ch >= 0x80 && ch <= 0x9F) return ReplacementCharacter;
  return ch;
}

std::string CellsText(const TArtPicture& picture) {
  std::string out;
  out.reserve(size_t(picture.Rows()) * picture.Cols() * 5);
  for (int row = 0; row < picture.Rows(); ++row) {
    for (int col = 0; col < picture.Cols(); ++col) {
      const TArtCell& cell = picture[col][row];
      if (col > 0) out += ' ';
      if (cell.Fore < BaseColorCount && cell.Back < BaseColorCount) {
        out += Hex[cell.Fore];
        out += Hex[cell.Back];
      } else {
        // Two hex digits would not hold them: the IRC numbers, as the file spells them.
        out += '{' + std::to_string(ColorIndexToIrc(cell.Fore)) + ',' +
               std::to_string(ColorIndexToIrc(cell.Back)) + '}';
      }
      AppendCharToken(out, picture, cell.Ch);
    }
    out += '\n';
  }
  return out;
}

std::string RegionText(const TGridRect& region) {
  return std::to_string(region.Left) + " " + std::to_string(region.Top) + " " +
         std::to_string(region.Right) + " " + std::to_string(region.Bottom) + "\n";
}

std::string TerminalText(const TArtPicture& picture, const TGridRect& region,
                         const ColorPalette& palette) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::string out;
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const TArtCell& cell = picture[col][row];
      if (col == inside.Left || cell.Fore != picture[col - 1][row].Fore) {
        AppendColor(out, palette, "38", cell.Fore);
      }
      if (col == inside.Left || cell.Back != picture[col - 1][row].Back) {
        AppendColor(out, palette, "48", cell.Back);
      }
      AppendUtf8(out, ShownChar(picture, cell.Ch));
    }
    out += "\x1b[0m\n";
  }
  return out;
}

}  // namespace vantile
