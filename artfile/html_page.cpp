// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML writer.
#include "artfile/html_page.h"

#include "artfile/picture_text.h"
#include "model/utf8.h"

namespace vantile {
namespace {

// Builds the whole page in one string: the head with its escaped title, then the region's cells
// inside a single pre element. The region is first clipped to the picture, and an empty result
// still gives a complete page with no cells. While walking the cells row by row, the writer keeps
// one span open and remembers the cell that opened it, so markup is added only where a colour
// changes.
constexpr char Hex[] = "0123456789abcdef";

void AppendHexColor(std::string& out, TColorRef color) {
  out += '#';
  for (const uint8_t part : {RedOf(color), GreenOf(color), BlueOf(color)}) {
    out += Hex[part >> 4];
    out += Hex[part & 0xF];
  }
}

// Going byte by byte is enough for UTF-8, since the bytes of a multi-byte character are all 0x80
// or above and match none of these cases.
void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

void AppendSpanStart(std::string& out, const ColorPalette& palette, const TArtCell& cell) {
  out += "<span style=\"color:";
  AppendHexColor(out, palette.Color(cell.Fore));
  out += ";background:";
  AppendHexColor(out, palette.Color(cell.Back));
  out += "\">";
}

}  // namespace

std::string HtmlPage(const TArtPicture& picture, const TGridRect& region,
                     const ColorPalette& palette, std::string_view title) {
  std::string out =
      "<!DOCTYPE html>\n"
      "<html>\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<title>";
  AppendEscaped(out, title);
  // Line height 1 and no gaps let block characters of neighbouring rows join, as on the canvas.
  out +=
      "</title>\n"
      "</head>\n"
      "<body style=\"margin:0\">\n"
      "<pre style=\"margin:0;font-family:'DejaVu Sans Mono','Courier New',monospace;"
      "font-size:16px;line-height:1\">";
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  // An empty rectangle has to count as 0 here: a negative width or height turned into size_t would
  // ask reserve for a huge size.
  const size_t cells =
      inside.Right < inside.Left || inside.Bottom < inside.Top
          ? 0
          : size_t(inside.Right - inside.Left + 1) * (inside.Bottom - inside.Top + 1);
  out.reserve(out.size() + cells * 4 + 64);
  bool open = false;
  TArtCell last{};
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    // The line break goes between rows and inside the open span, so a run of one colour pair
    // carries on into the next row.
    if (row > inside.Top) out += '\n';
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const TArtCell& cell = picture[col][row];
      // Only the colours are compared, so last may hold an older character of the same run.
      if (!open || cell.Fore != last.Fore || cell.Back != last.Back) {
        if (open) out += "</span>";
        AppendSpanStart(out, palette, cell);
        open = true;
        last = cell;
      }
      const char32_t ch = ShownChar(picture, cell.Ch);
      if (ch == '<') {
        out += "&lt;";
      } else if (ch == '>') {
        out += "&gt;";
      } else if (ch == '&') {
        out += "&amp;";
      } else {
        AppendUtf8(out, ch);
      }
    }
  }
  if (open) out += "</span>";
  out += "\n</pre>\n</body>\n</html>\n";
  return out;
}

}  // namespace vantile
