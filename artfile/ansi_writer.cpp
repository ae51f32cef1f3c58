// SPDX-License-Identifier: GPL-3.0-or-later
// The ANSI art writer: a colour sequence only where the colours change, in the fewest parameters.
#include "artfile/ansi_writer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <utility>

#include "artfile/ansi_reader.h"
#include "model/code_page.h"
#include "model/color_codes.h"
#include "model/palette.h"
#include "model/utf8.h"

namespace vantile {
namespace {

constexpr char EndOfFile = 26;

// Bytes that a viewer acts on instead of drawing their glyph.
constexpr bool ActedOn(uint8_t b) { return b == 9 || b == 10 || b == 13 || b == 26 || b == 27; }

struct CharByte {
  char32_t Ch;
  uint8_t Byte;
};

// Characters code page 437 lacks that look plainly like one of its glyphs.
constexpr CharByte LookAlikes[] = {
    {0x256D, 0xDA},  // ╭ as ┌
    {0x256E, 0xBF},  // ╮ as ┐
    {0x256F, 0xD9},  // ╯ as ┘
    {0x2570, 0xC0},  // ╰ as └
    {0x25AA, 0xFE},  // ▪ as ■, which the DOS font draws small
    {0x25B6, 0x10},  // ▶ as ►
    {0x25C0, 0x11},  // ◀ as ◄
    {0x25C6, 0x04},  // ◆ as ♦
    {0x25FC, 0xFE},  // ◼ as ■
    {0x25FE, 0xFE},  // ◾ as ■
};

// Every character that writes as a byte, sorted by character for a binary search.
struct Cp437Table {
  std::array<CharByte, 256 + std::size(LookAlikes)> Entries{};
  size_t Size = 0;

  Cp437Table() {
    for (int b = 255; b >= 0; --b) {
      const auto byte = static_cast<uint8_t>(b);
      // NUL also shows a space, which byte 32 writes.
      if (ActedOn(byte) || byte == 0) continue;
      Entries[Size++] = {Cp437ScreenChar(byte), byte};
    }
    for (const CharByte& look : LookAlikes) Entries[Size++] = look;
    std::sort(Entries.begin(), Entries.begin() + Size,
              [](const CharByte& a, const CharByte& b) { return a.Ch < b.Ch; });
  }
};

const Cp437Table& Table() {
  static const Cp437Table table;
  return table;
}

// A cell's character as Unicode: a Bytes picture's byte in Windows-1252.
char32_t CellChar(const TArtPicture& picture, const TArtCell& cell) {
  return picture.Encoding == TextEncoding::Bytes ? ByteToCodePoint(static_cast<uint8_t>(cell.Ch))
                                                 : cell.Ch;
}

// The ANSI colour number of the eight, and whether it is the bright one.
uint8_t Base(uint8_t index) { return index % 8; }
bool Bright(uint8_t index) { return index % 16 >= 8; }

void AppendParam(std::string& params, std::string_view param) {
  if (!params.empty()) params += ';';
  params += param;
}

// The sequence that takes the colours from (fore, back) to those of cell.
void AppendColors(std::string& out, uint8_t fore, uint8_t back, const TArtCell& cell) {
  std::string params;
  const bool bold = Bright(cell.Fore);
  const bool blink = Bright(cell.Back);
  // Bold and blink end only with a reset, which ANSI.SYS and every viewer know.
  const bool reset = (Bright(fore) && !bold) || (Bright(back) && !blink);
  if (reset) {
    params = "0";
    fore = AnsiBlankCell.Fore;
    back = AnsiBlankCell.Back;
  }
  if (bold && !Bright(fore)) AppendParam(params, "1");
  if (blink && !Bright(back)) AppendParam(params, "5");
  const char fore_param[] = {'3', static_cast<char>('0' + Base(cell.Fore)), '\0'};
  const char back_param[] = {'4', static_cast<char>('0' + Base(cell.Back)), '\0'};
  if (Base(cell.Fore) != Base(fore)) AppendParam(params, fore_param);
  if (Base(cell.Back) != Base(back)) AppendParam(params, back_param);
  out += "\x1b[";
  out += params;
  out += 'm';
}

// ANSI art has the 16 colours: an extended one becomes the nearest of them.
uint8_t SixteenOf(uint8_t index) {
  if (index < BaseColorCount) return index;
  const TColorRef color = ArtPalette.Color(index);
  return NearestColorIndex(RedOf(color), GreenOf(color), BlueOf(color));
}

bool IsAnsiBlank(const TArtPicture& picture, const TArtCell& cell) {
  return cell.Fore == AnsiBlankCell.Fore && cell.Back == AnsiBlankCell.Back &&
         CellChar(picture, cell) == U' ';
}

bool SameColors(uint8_t fore, uint8_t back, const TArtCell& cell) {
  return fore == cell.Fore && back == cell.Back;
}

}  // namespace

std::optional<uint8_t> Cp437Byte(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
  const Cp437Table& table = Table();
  const auto end = table.Entries.begin() + table.Size;
  const auto at = std::lower_bound(table.Entries.begin(), end, ch,
                                   [](const CharByte& e, char32_t c) { return e.Ch < c; });
  if (at == end || at->Ch != ch) return std::nullopt;
  return at->Byte;
}

Cp437Misses CellsWithoutCp437(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  Cp437Misses misses;
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const char32_t ch = CellChar(picture, picture[col][row]);
      if (Cp437Byte(ch)) continue;
      if (misses.Cells++ == 0) misses = {1, ch, col, row};
    }
  }
  return misses;
}

std::string Cp437MissMessage(const Cp437Misses& misses) {
  if (misses.Cells == 0) return {};
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(misses.First));
  std::string first = code;
  // Control codes and the like would show as nothing, or break the line.
  if (misses.First > 0x20 && misses.First != 0x7F &&
      (misses.First < 0x80 || misses.First >= 0xA0)) {
    first += " \"";
    AppendUtf8(first, misses.First);
    first += '"';
  }
  first += " at column " + std::to_string(misses.FirstColumn + 1) + ", row " +
           std::to_string(misses.FirstRow + 1);
  const std::string lacks = "code page 437 of ANSI art lacks";
  if (misses.Cells == 1) {
    return "1 cell held a character that " + lacks + ", " + first + ": it was written as \"?\".";
  }
  return std::to_string(misses.Cells) + " cells held characters that " + lacks + ", the first " +
         first + ": they were written as \"?\".";
}

bool UsesIceColors(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      if (Bright(SixteenOf(picture[col][row].Back))) return true;
    }
  }
  return false;
}

std::string AnsiArtText(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  std::string out;
  if (inside.Top > inside.Bottom || inside.Left > inside.Right) return out;
  const int32_t cols = inside.Right - inside.Left + 1;
  out.reserve(static_cast<size_t>(inside.Bottom - inside.Top + 1) * (cols * 2 + 2));
  uint8_t fore = AnsiBlankCell.Fore;
  uint8_t back = AnsiBlankCell.Back;
  bool wrapped = false;  // the row before filled the width
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    int32_t last = inside.Right;
    while (last >= inside.Left && IsAnsiBlank(picture, picture[last][row])) --last;
    // After a row that filled the width a viewer may still stand past its end and move down only
    // with the next character: an empty row there gets its first cell, so that its line end
    // counts the same everywhere.
    if (wrapped && last < inside.Left) last = inside.Left;
    for (int32_t col = inside.Left; col <= last; ++col) {
      TArtCell cell = picture[col][row];
      cell.Fore = SixteenOf(cell.Fore);
      cell.Back = SixteenOf(cell.Back);
      if (!SameColors(fore, back, cell)) {
        AppendColors(out, fore, back, cell);
        fore = cell.Fore;
        back = cell.Back;
      }
      out += static_cast<char>(Cp437Byte(CellChar(picture, cell)).value_or('?'));
    }
    wrapped = last == inside.Right;
    if (!wrapped) out += "\r\n";
  }
  // A terminal that shows the file goes on in its own colours.
  if (fore != AnsiBlankCell.Fore || back != AnsiBlankCell.Back) out += "\x1b[0m";
  return out;
}

std::string Cp437Text(std::string_view utf8, size_t size) {
  std::string out;
  Utf8Decoder decoder;
  char32_t ch = 0;
  for (size_t i = 0; i < utf8.size() && out.size() < size; ++i) {
    switch (decoder.Push(static_cast<uint8_t>(utf8[i]), ch)) {
      case Utf8Decoder::Step::More:
        break;
      case Utf8Decoder::Step::Char:
        out += static_cast<char>(Cp437Byte(ch).value_or('?'));
        break;
      case Utf8Decoder::Step::CutBefore:
        --i;  // the byte starts the next character
        [[fallthrough]];
      case Utf8Decoder::Step::Bad:
        out += '?';
        break;
    }
  }
  return out.substr(0, size);
}

namespace {

bool IsDate(std::string_view date) {
  return date.size() == 8 &&
         std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The comment lines of the record: each line of the text, cut into pieces of 64.
std::vector<std::string> CommentLines(std::string_view comments) {
  std::vector<std::string> lines;
  if (comments.empty()) return lines;
  size_t start = 0;
  while (start <= comments.size()) {
    size_t end = comments.find('\n', start);
    if (end == std::string_view::npos) end = comments.size();
    std::string line = Cp437Text(comments.substr(start, end - start), std::string::npos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    do {
      lines.push_back(line.substr(0, SauceCommentSize));
      line.erase(0, std::min(line.size(), SauceCommentSize));
    } while (!line.empty());
    start = end + 1;
  }
  // A last line break opens no line of its own.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() > SauceMaxComments) lines.resize(SauceMaxComments);
  return lines;
}

}  // namespace

SauceRecord AnsiSauce(const TArtPicture& picture, const TGridRect& region, std::string_view today,
                      uint64_t art_size) {
  const TGridRect inside = ClipToPicture(region, picture.Cols(), picture.Rows());
  const PictureInfo& info = picture.Info;
  SauceRecord sauce;
  sauce.Title = Cp437Text(info.Title, SauceTitleSize);
  sauce.Author = Cp437Text(info.Author, SauceAuthorSize);
  sauce.Group = Cp437Text(info.Group, SauceGroupSize);
  sauce.Date = IsDate(info.Date) ? info.Date : std::string(today);
  sauce.Comments = CommentLines(info.Comments);
  sauce.FileSize = static_cast<uint32_t>(std::min<uint64_t>(art_size, UINT32_MAX));
  sauce.DataType = 1;
  sauce.FileType = 1;
  sauce.Width = static_cast<uint16_t>(std::max(0, inside.Right - inside.Left + 1));
  sauce.Height = static_cast<uint16_t>(std::max(0, inside.Bottom - inside.Top + 1));
  sauce.IceColors = UsesIceColors(picture, region);
  return sauce;
}

std::string AnsiArtFile(const TArtPicture& picture, const TGridRect& region,
                        std::string_view today) {
  std::string out = AnsiArtText(picture, region);
  const SauceRecord sauce = AnsiSauce(picture, region, today, out.size());
  out += EndOfFile;
  out += SauceBytes(sauce);
  return out;
}

std::string TodaysDate() {
  using namespace std::chrono;
  const year_month_day date{floor<days>(system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace vantile
