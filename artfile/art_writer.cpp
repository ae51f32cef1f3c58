// SPDX-License-Identifier: GPL-3.0-or-later
// The art writer: a colour code wherever the colours change, in the shortest of three forms.
#include "artfile/art_writer.h"

#include "artfile/file_writing.h"
#include "model/color_codes.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr char CtrlC = 3;

// IRC colour numbers always take two digits, so that a digit in the next cell cannot join them.
void AppendColor(std::string& out, uint8_t index) {
  const uint8_t irc = ColorIndexToIrc(index);
  out += static_cast<char>('0' + irc / 10);
  out += static_cast<char>('0' + irc % 10);
}

void AppendFullColors(std::string& out, const TArtCell& cell) {
  AppendColor(out, cell.Fore);
  out += ',';
  AppendColor(out, cell.Back);
}

bool IsDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }

// Whether the next cell of the row comes out without a code of its own and starts with a digit.
bool FollowedByDigit(const TArtPicture& picture, const TGridRect& region, int32_t col,
                     int32_t row) {
  if (col >= region.Right) return false;
  const TArtCell& cell = picture[col][row];
  const TArtCell& next = picture[col + 1][row];
  return next.Fore == cell.Fore && next.Back == cell.Back && IsDigit(next.Ch);
}

}  // namespace

std::string ArtFileText(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::string out;
  if (inside.Top > inside.Bottom) return out;
  const bool utf8 = picture.Encoding == TextEncoding::Utf8;
  // The longest cell is a full code and its character, up to four bytes in UTF-8.
  const int32_t cols = inside.Right >= inside.Left ? inside.Right - inside.Left + 1 : 0;
  out.reserve(static_cast<size_t>(inside.Bottom - inside.Top + 1) * (cols * (utf8 ? 10 : 7) + 2));

  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    uint8_t fore = BlankCell.Fore;
    uint8_t back = BlankCell.Back;
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const TArtCell& cell = picture[col][row];
      const char32_t ch = WrittenAsSpace(cell.Ch) ? U' ' : cell.Ch;
      const bool blank_colours = cell.Fore == BlankCell.Fore && cell.Back == BlankCell.Back;
      if (cell.Back != back) {
        out += CtrlC;
        // A digit right after the lone reset byte would be read as a colour number, by IRC
        // clients and by our reader alike: it gets black on white spelled out.
        if (!blank_colours || IsDigit(ch)) AppendFullColors(out, cell);
      } else if (cell.Fore != fore) {
        out += CtrlC;
        // Likewise a comma after a foreground number, when a digit of the same colours follows,
        // would start a background number.
        if (ch == ',' && FollowedByDigit(picture, inside, col, row)) {
          AppendFullColors(out, cell);
        } else {
          AppendColor(out, cell.Fore);
        }
      }
      // U+FEFF as the file's first character would be read back as its byte-order mark, and the
      // cell lost: a code in front keeps it a cell.
      if (utf8 && ch == ByteOrderMarkCodePoint && out.empty()) {
        out += CtrlC;
        AppendFullColors(out, cell);
      }
      if (utf8) {
        AppendUtf8(out, ch);
      } else {
        out += static_cast<char>(ch);
      }
      fore = cell.Fore;
      back = cell.Back;
    }
    out += "\r\n";
  }
  return out;
}

std::string ArtFileText(const TGridRect& region) { return ArtFileText(ArtBuffer, region); }

bool WrittenAsSpace(char32_t ch) { return ch == 0 || ch == '\n' || ch == '\r'; }

int CellsWrittenAsSpace(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  int cells = 0;
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      if (WrittenAsSpace(picture[col][row].Ch)) ++cells;
    }
  }
  return cells;
}

std::string WrittenAsSpaceMessage(int cells) {
  if (cells == 0) return {};
  const std::string held =
      " a NUL, line feed or carriage return, which would cut the file or its line there: ";
  if (cells == 1) return "1 cell held" + held + "it was written as a space.";
  return std::to_string(cells) + " cells held" + held + "they were written as spaces.";
}

int ArtFileLines(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  return inside.Top > inside.Bottom ? 0 : inside.Bottom - inside.Top + 1;
}

int ArtFileLines() { return ArtFileLines(ArtBuffer, SaveRegion); }

std::string ArtFileBytes(const TArtPicture& picture, const TGridRect& region,
                         ByteOrderMarkUse mark) {
  const bool with_mark = mark == ByteOrderMarkUse::Keep && picture.Encoding == TextEncoding::Utf8 &&
                         picture.ByteOrderMark;
  return (with_mark ? std::string(Utf8ByteOrderMark) : std::string()) +
         ArtFileText(picture, region);
}

std::string ArtFileBytes(ByteOrderMarkUse mark) {
  return ArtFileBytes(ArtBuffer, SaveRegion, mark);
}

bool WriteArtFile(const std::filesystem::path& file, Prompter& prompter, ByteOrderMarkUse mark,
                  LinkUse links) {
  return WriteFileBytes(file, ArtFileBytes(mark), prompter, links);
}

}  // namespace vantile
