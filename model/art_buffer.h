// The picture: 80 x 50 character cells and how their characters are stored, the undo history's copy
// of it and the 16-colour palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantile {

struct TArtCell {
  uint8_t Fore = 0;  // palette index of the character
  uint8_t Back = 0;  // palette index of the background
  char32_t Ch = 0;   // see TextEncoding; control codes included

  friend bool operator==(const TArtCell&, const TArtCell&) = default;
};

// What a cell's Ch stands for. Bytes: one byte 0-255 of the Windows-1252 code page, read and
// written as it is, so an 8-bit file keeps every byte. Utf8: a Unicode scalar value, read and
// written as UTF-8. Below 0x80 both are ASCII.
enum class TextEncoding : uint8_t { Bytes, Utf8 };

inline constexpr int ArtCols = 80;
inline constexpr int ArtRows = 50;

inline constexpr TArtCell BlankCell{0, 15, ' '};

// Addressed column first: picture[column][row].
struct TArtPicture {
  using Column = std::array<TArtCell, ArtRows>;

  std::array<Column, ArtCols> Cells{};
  TextEncoding Encoding = TextEncoding::Bytes;
  // A UTF-8 file that began with a byte-order mark: saving it writes the mark again.
  bool ByteOrderMark = false;

  Column& operator[](size_t col) { return Cells[col]; }
  const Column& operator[](size_t col) const { return Cells[col]; }
  // Column by column.
  auto begin() { return Cells.begin(); }
  auto end() { return Cells.end(); }
  auto begin() const { return Cells.begin(); }
  auto end() const { return Cells.end(); }

  friend bool operator==(const TArtPicture&, const TArtPicture&) = default;
};

// The live picture, and the picture as the undo history last recorded it (art_history.h). Both
// start with every field 0; start-up clears ArtBuffer.
extern TArtPicture ArtBuffer;
extern TArtPicture UndoBuffer;

// A Windows COLORREF: 0x00BBGGRR.
using TColorRef = uint32_t;

constexpr uint8_t RedOf(TColorRef c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColorRef c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColorRef c) { return (c >> 16) & 0xFF; }

// The 16 colours that palette indexes stand for, in the colour picker's order.
inline constexpr std::array<TColorRef, 16> ArtPalette{
    0x00000000,  // 0 black
    0x00000080,  // 1 maroon
    0x00008000,  // 2 green
    0x00008080,  // 3 olive
    0x00800000,  // 4 navy
    0x00800080,  // 5 purple
    0x00808000,  // 6 teal
    0x00C0C0C0,  // 7 silver
    0x00808080,  // 8 gray
    0x000000FF,  // 9 red
    0x0000FF00,  // 10 lime
    0x0000FFFF,  // 11 yellow
    0x00FF0000,  // 12 blue
    0x00FF00FF,  // 13 fuchsia
    0x00FFFF00,  // 14 aqua
    0x00FFFFFF,  // 15 white
};

// The only writer of single cells. Positions outside the picture, negative ones included, are
// ignored. Writing ArtBuffer, it also records the change and tells the listeners (art_changes.h).
// ch is stored as it is, in the picture's encoding.
void SetCell(int col, int row, uint8_t fore, uint8_t back, char32_t ch);
void SetCell(TArtPicture& picture, int col, int row, uint8_t fore, uint8_t back, char32_t ch);

// Every cell becomes the blank cell, in a Bytes picture without a byte-order mark.
void ClearArt();
void ClearArt(TArtPicture& picture);

// Counts ArtBuffer as changed as a whole, once a writer filled it through the picture overloads.
void ArtRewritten();

// A copy into ArtBuffer, encoding included, counts as a change of every cell.
void CopyArt(TArtPicture& dest, const TArtPicture& src);

// Turns a Bytes picture into a Utf8 one that looks the same: every byte becomes its Windows-1252
// character, the five bytes without one U+0081, U+008D, U+008F, U+0090 and U+009D. A Utf8
// picture stays as it is. For ArtBuffer it counts as a change of every cell.
void MakeUtf8(TArtPicture& picture);

// The first column of the row whose character is not a space, or 0 when the row holds only spaces.
// Rows outside the picture give 0.
int RowIndent(int row);

}  // namespace vantile
