// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles of cells for the clipboard: taken from the picture, turned into IRC colour text and
// into our own exact format, read back from either, and written into the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "platform/cell_pos.h"

namespace vantile {

// Cols x Rows cells, row by row, whose characters stand for what Encoding says. An empty clip has
// 0 x 0 cells.
struct ArtClip {
  int Cols = 0;
  int Rows = 0;
  TextEncoding Encoding = TextEncoding::Bytes;
  std::vector<TArtCell> Cells;

  const TArtCell& At(int col, int row) const {
    return Cells[static_cast<size_t>(row) * static_cast<size_t>(Cols) + static_cast<size_t>(col)];
  }
  bool Empty() const { return Cols == 0 || Rows == 0; }

  friend bool operator==(const ArtClip&, const ArtClip&) = default;
};

// The cells of rect that lie inside the picture, in the picture's encoding; an empty clip when
// none does.
ArtClip ClipOf(const TArtPicture& picture, const TGridRect& rect);

// The clip as IRC colour text in UTF-8, for other programs: what the art writer writes for its
// cells (CR LF after every row, each row's colours from black on white), a Bytes clip's bytes
// first turned into their Windows-1252 characters. An empty clip gives "".
std::string ClipText(const ArtClip& clip);

// Text as a clipboard hands it (UTF-8 or not, LF or CR LF, with or without a last line end), read
// as the art reader reads a file; the clip is the rectangle from the top-left that the text
// filled, in the encoding the reader decided. ClipText's text gives its clip back, as long as no
// cell holds a control code below space: those are no characters in a text (3 starts a colour
// code, 10 ends a line, 0 the text) and cannot survive it.
ArtClip ClipFromText(std::string_view text);

// The clip in our own format, which keeps every cell exactly: a magic and version, the size, the
// encoding, then each cell's colours and character in a fixed little-endian layout. Characters
// that no cell could hold (a Utf8 code point that is no Unicode scalar value, a Bytes value above
// 255) go in as the art writer writes them: U+FFFD, the low byte. An empty clip packs to the
// header alone, which UnpackClip refuses: there is nothing to paste.
std::string PackClip(const ArtClip& clip);

// The clip from bytes of PackClip's format, which any program may have put on the clipboard;
// nothing unless they are exactly a clip of at least one cell and at most the picture's size,
// with colours 0-15 and characters that its encoding can hold.
std::optional<ArtClip> UnpackClip(std::string_view bytes);

// Writes the clip into ArtBuffer with its top-left cell at `at`, leaving out what falls outside
// the picture, cell by cell through SetCell. A Bytes clip goes into a Utf8 picture as its
// Windows-1252 characters; a Utf8 clip goes into a Bytes picture as bytes when every character of
// the part written has one, else the picture becomes Utf8 first (MakeUtf8). Gives the rectangle
// written, one whose Right is less than its Left when nothing was.
TGridRect PasteClip(const ArtClip& clip, CellPos at);

// Spaces in the given colours over the part of rect inside ArtBuffer, through SetCell.
void BlankRect(const TGridRect& rect, uint8_t fore, uint8_t back);

}  // namespace vantile
