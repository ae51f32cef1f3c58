// SPDX-License-Identifier: GPL-3.0-or-later
// The sample pictures: a sunset in 8-bit text, a heart in UTF-8 blocks, the program's name in
// ANSI art. The IRC colour text comes from the editor's own writer; the ANSI art is written here,
// as an ANSI editor of the DOS days would have saved it.
#include "docs/example_art.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "artfile/ansi_reader.h"
#include "artfile/art_writer.h"
#include "model/code_page.h"
#include "model/palette.h"

namespace vantile {
namespace {

using namespace palette;

// A picture of the editor's default size in the blank that loading its kind of file starts from.
TArtPicture Blank(TextEncoding encoding, const TArtCell& blank) {
  TArtPicture picture(ArtCols, ArtRows, blank);
  picture.Encoding = encoding;
  return picture;
}

void Text(TArtPicture& picture, int col, int row, uint8_t fore, uint8_t back,
          std::u32string_view text) {
  for (char32_t c : text) SetCell(picture, col++, row, fore, back, c);
}

// The IRC colour text of the drawing's cols x rows at the top left, as Save As writes it.
std::string IrcText(const TArtPicture& picture, int cols, int rows) {
  return ArtFileText(picture, TGridRect{0, 0, cols - 1, rows - 1});
}

// A sun setting into the sea under the first stars; the caption holds three characters of
// Windows-1252 that ASCII lacks.
ExampleArt Sunset() {
  constexpr int Cols = 40;
  constexpr int Rows = 12;
  constexpr int Horizon = 6;
  constexpr int SunCol = 20;
  TArtPicture art = Blank(TextEncoding::Bytes, BlankCell);
  const uint8_t sky[Horizon] = {Navy, Navy, Purple, Purple, Maroon, Red};
  for (int row = 0; row < Horizon; ++row) {
    for (int col = 0; col < Cols; ++col) {
      // Cells are twice as tall as wide: the sun's rows count double.
      const int dc = col - SunCol;
      const int dr = row - Horizon;
      const bool sun = dc * dc + 4 * dr * dr <= 48;
      const uint8_t back = sun ? uint8_t{Yellow} : sky[row];
      SetCell(art, col, row, sun ? Yellow : White, back, ' ');
    }
  }
  const struct {
    int Col, Row;
    uint8_t Fore;
    char32_t Ch;
  } stars[] = {{3, 0, White, 0xB7},  {9, 1, Silver, '.'},  {14, 0, White, 0xB0},
               {27, 1, White, 0xB7}, {33, 0, Silver, '.'}, {37, 2, White, 0xB0},
               {6, 2, Silver, 0xB7}, {30, 3, Silver, '.'}};
  for (const auto& star : stars)
    SetCell(art, star.Col, star.Row, star.Fore, sky[star.Row], star.Ch);

  for (int row = Horizon; row < Rows - 1; ++row) {
    const uint8_t sea = row == Horizon ? Teal : Navy;
    // The sun's path on the water narrows towards the shore.
    const int path = 6 - (row - Horizon);
    for (int col = 0; col < Cols; ++col) {
      if (std::abs(col - SunCol) <= path) {
        SetCell(art, col, row, (col + row) % 2 ? Yellow : Olive, sea, (col + row) % 2 ? '=' : '-');
      } else if ((col + 3 * row) % 7 == 0) {
        SetCell(art, col, row, Aqua, sea, '~');
      } else {
        SetCell(art, col, row, Aqua, sea, ' ');
      }
    }
  }
  for (int col = 0; col < Cols; ++col) SetCell(art, col, Rows - 1, White, Black, ' ');
  Text(art, 7, Rows - 1, White, Black, U"\xAB Sunset \xB7 Windows-1252 \xBB");
  return {"sunset.txt", ArtMode::Irc, art, IrcText(art, Cols, Rows)};
}

// A heart of half blocks, two square pixels a cell, beside bars of the shades, with the quadrants
// and a caption below.
ExampleArt Blocks() {
  constexpr int Cols = 40;
  constexpr int Rows = 12;
  TArtPicture art = Blank(TextEncoding::Utf8, BlankCell);
  for (int col = 0; col < Cols; ++col) {
    for (int row = 0; row < Rows; ++row) SetCell(art, col, row, White, Black, ' ');
  }
  // The heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3 in whole numbers, x and y in sixteenths.
  constexpr int Width = 20;
  constexpr int Height = 18;
  const auto inside = [](int px, int py) {
    const int64_t x = 2 * px + 1 - Width;
    const int64_t y = 2 * (Height - 1 - py) + 1 - Height + 2;
    const int64_t r = x * x + y * y - 256;
    return r * r * r <= 16 * x * x * y * y * y;
  };
  for (int row = 0; row < Height / 2; ++row) {
    for (int px = 0; px < Width; ++px) {
      const bool top = inside(px, 2 * row);
      const bool bottom = inside(px, 2 * row + 1);
      const char32_t ch = top && bottom ? U'\u2588' : top ? U'\u2580' : bottom ? U'\u2584' : U' ';
      SetCell(art, 1 + px, 1 + row, Red, Black, ch);
    }
  }
  const uint8_t bars[] = {Red, Yellow, Lime, Aqua, Blue, Fuchsia};
  for (int i = 0; i < 6; ++i) Text(art, 24, 2 + i, bars[i], Black, U"░░▒▒▓▓██▓▓▒▒░░");
  Text(art, 24, 9, Aqua, Black, U"▖▗▘▝▚▞▙▛▜▟");
  for (int col = 0; col < Cols; ++col) SetCell(art, col, Rows - 1, Black, Silver, ' ');
  Text(art, 1, Rows - 1, Black, Silver, U"UTF-8 block art, one character a cell");
  return {"blocks.txt", ArtMode::Irc, art, IrcText(art, Cols, Rows)};
}

// The letters of the logo, six pixels high: a cell takes two pixel rows.
struct Letter {
  uint8_t Color;
  std::string_view Rows[6];
};
constexpr Letter LogoLetters[] = {
    {Red, {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {Yellow, {".###.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {Lime, {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {Aqua, {"#####", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {Blue, {"###", ".#.", ".#.", ".#.", ".#.", "###"}},
    {Fuchsia, {"#...", "#...", "#...", "#...", "#...", "####"}},
    {White, {"####", "#...", "###.", "#...", "#...", "####"}},
};

// Code page 437's bytes of the blocks and the double box.
constexpr uint8_t FullBlock = 0xDB, UpperHalf = 0xDF, LowerHalf = 0xDC;
constexpr uint8_t LightShade = 0xB0, MediumShade = 0xB1, DarkShade = 0xB2;
constexpr uint8_t BoxHorizontal = 0xCD, BoxVertical = 0xBA;
constexpr uint8_t BoxTopLeft = 0xC9, BoxTopRight = 0xBB, BoxBottomLeft = 0xC8,
                  BoxBottomRight = 0xBC;

// Cells of the ANSI blank that the art skips with a cursor move are left out; the colours change
// only where they differ. Bright characters are bold, as on DOS; the backgrounds are the eight
// dark ones, so that the art needs no iCE colours.
std::string AnsiText(const TArtPicture& bytes, int cols, int rows) {
  std::string out = "\x1b[0m";
  uint8_t fore = AnsiBlankCell.Fore;
  uint8_t back = AnsiBlankCell.Back;
  for (int row = 0; row < rows; ++row) {
    int skipped = 0;
    for (int col = 0; col < cols; ++col) {
      const TArtCell& cell = bytes[col][row];
      if (cell == AnsiBlankCell) {
        ++skipped;
        continue;
      }
      if (skipped) out += "\x1b[" + std::to_string(skipped) + "C";
      skipped = 0;
      if (cell.Fore != fore || cell.Back != back) {
        std::string params;
        const bool bold = cell.Fore >= 8;
        if (fore >= 8 && !bold) {
          params = "0;";
          fore = AnsiBlankCell.Fore;
          back = AnsiBlankCell.Back;
        } else if (bold && fore < 8) {
          params = "1;";
        }
        params += std::to_string(30 + cell.Fore % 8) + ";" + std::to_string(40 + cell.Back);
        out += "\x1b[" + params + "m";
        fore = cell.Fore;
        back = cell.Back;
      }
      out += static_cast<char>(cell.Ch);
    }
    out += "\r\n";
  }
  return out;
}

// SAUCE: ANSi of 80 columns and the picture's rows, in the VGA font, with no iCE colours.
std::string SauceRecord(size_t art_size, int rows) {
  const auto field = [](std::string_view text, size_t size, char pad) {
    std::string out(text.substr(0, size));
    out.resize(size, pad);
    return out;
  };
  const auto word = [](uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
  };
  std::string record = "SAUCE00";
  record += field("Vantile", 35, ' ');
  record += field("Vantile developers", 20, ' ');
  record += field("", 20, ' ');
  record += "20261222";
  record += word(static_cast<uint32_t>(art_size), 4);
  record += word(1, 1);  // character art
  record += word(1, 1);  // ANSi
  record += word(80, 2);
  record += word(static_cast<uint32_t>(rows), 2);
  record += word(0, 2) + word(0, 2);
  record += word(0, 1);  // no comment lines
  record += word(0, 1);  // no flags
  record += field("IBM VGA", 22, '\0');
  return record;
}

// The program's name in half-block letters in a double box, a band of shades and two lines of
// text, one on a coloured background.
ExampleArt Logo() {
  constexpr int Cols = 42;
  constexpr int Rows = 12;
  // The art in code page 437 bytes; the picture shows them as a DOS screen did.
  TArtPicture bytes(ArtCols, ArtRows, AnsiBlankCell);
  for (int col = 1; col < Cols - 1; ++col) {
    SetCell(bytes, col, 0, Aqua, Black, BoxHorizontal);
    SetCell(bytes, col, Rows - 1, Aqua, Black, BoxHorizontal);
  }
  for (int row = 1; row < Rows - 1; ++row) {
    SetCell(bytes, 0, row, Aqua, Black, BoxVertical);
    SetCell(bytes, Cols - 1, row, Aqua, Black, BoxVertical);
  }
  SetCell(bytes, 0, 0, Aqua, Black, BoxTopLeft);
  SetCell(bytes, Cols - 1, 0, Aqua, Black, BoxTopRight);
  SetCell(bytes, 0, Rows - 1, Aqua, Black, BoxBottomLeft);
  SetCell(bytes, Cols - 1, Rows - 1, Aqua, Black, BoxBottomRight);

  int col = 3;
  for (const Letter& letter : LogoLetters) {
    const int width = static_cast<int>(letter.Rows[0].size());
    for (int row = 0; row < 3; ++row) {
      for (int x = 0; x < width; ++x) {
        const bool top = letter.Rows[2 * row][x] == '#';
        const bool bottom = letter.Rows[2 * row + 1][x] == '#';
        if (!top && !bottom) continue;
        const uint8_t ch = top && bottom ? FullBlock : top ? UpperHalf : LowerHalf;
        SetCell(bytes, col + x, 2 + row, letter.Color, Black, ch);
      }
    }
    col += width + 1;
  }

  const uint8_t band[] = {Maroon, Red, Olive, Yellow, Green, Lime, Teal, Aqua};
  const uint8_t shades[] = {DarkShade, FullBlock, DarkShade, MediumShade, LightShade};
  for (int i = 0; i < 40; ++i) SetCell(bytes, 1 + i, 6, band[i / 5], Black, shades[i % 5]);

  const std::string_view title = "IRC colour text art";
  for (int i = 1; i < Cols - 1; ++i) SetCell(bytes, i, 8, White, Navy, ' ');
  for (size_t i = 0; i < title.size(); ++i) {
    SetCell(bytes, 11 + static_cast<int>(i), 8, White, Navy, static_cast<uint8_t>(title[i]));
  }
  const std::string_view subtitle = "16 colours, 80 x 50 cells and more";
  for (size_t i = 0; i < subtitle.size(); ++i) {
    SetCell(bytes, 4 + static_cast<int>(i), 9, Silver, Black, static_cast<uint8_t>(subtitle[i]));
  }

  std::string file = AnsiText(bytes, Cols, Rows);
  const size_t art_size = file.size();
  file += '\x1a';  // the end of the art: the record follows
  file += SauceRecord(art_size, Rows);

  TArtPicture shown = Blank(TextEncoding::Utf8, AnsiBlankCell);
  for (int c = 0; c < ArtCols; ++c) {
    for (int r = 0; r < ArtRows; ++r) {
      const TArtCell& cell = bytes[c][r];
      SetCell(shown, c, r, cell.Fore, cell.Back, Cp437ScreenChar(static_cast<uint8_t>(cell.Ch)));
    }
  }
  return {"logo.ans", ArtMode::Ansi, shown, file};
}

}  // namespace

std::vector<ExampleArt> ExampleArts() { return {Sunset(), Blocks(), Logo()}; }

}  // namespace vantile
