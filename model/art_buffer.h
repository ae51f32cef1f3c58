// SPDX-License-Identifier: GPL-3.0-or-later
// The picture: character cells (80 x 50 unless it is sized otherwise) and how their characters
// are stored, and the undo history's copy of it. The colours of its indexes are in palette.h.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/picture_info.h"

namespace vantile {

// Five bytes, so that the largest picture takes 10 MB: a character takes 21 bits, which 24 hold.
struct [[gnu::packed]] TArtCell {
  uint8_t Fore = 0;      // palette index of the character
  uint8_t Back = 0;      // palette index of the background
  char32_t Ch : 24 = 0;  // see TextEncoding; control codes included

  friend bool operator==(const TArtCell&, const TArtCell&) = default;
};
// Windows' layout of bit-fields gives the character a field of its own, six bytes in all.
static_assert(sizeof(TArtCell) <= 6);

// What a cell's Ch stands for. Bytes: one byte 0-255 of the Windows-1252 code page, read and
// written as it is, so an 8-bit file keeps every byte. Utf8: a Unicode scalar value, read and
// written as UTF-8. Below 0x80 both are ASCII.
enum class TextEncoding : uint8_t { Bytes, Utf8 };

// The picture's size unless it is set otherwise: the start-up picture's, and the least a load
// gives.
inline constexpr int ArtCols = 80;
inline constexpr int ArtRows = 50;
// The largest picture.
inline constexpr int MaxArtCols = 1000;
inline constexpr int MaxArtRows = 2000;

inline constexpr TArtCell BlankCell{0, 15, ' '};

// A picture's columns and rows.
struct ArtSize {
  int Cols = ArtCols;
  int Rows = ArtRows;

  friend bool operator==(const ArtSize&, const ArtSize&) = default;
};

inline constexpr ArtSize MaxArtSize{MaxArtCols, MaxArtRows};

// "COLSxROWS", as "160x200", each from 1 up to the largest picture; nothing for any other text.
std::optional<ArtSize> ParseArtSize(std::string_view text);
std::string ArtSizeText(ArtSize size);

// Addressed column first: picture[column][row]. Its size is 1 x 1 up to MaxArtCols x MaxArtRows.
// The cells are kept row by row, the order in which files, the canvas and the writer go through
// them.
class TArtPicture {
 public:
  // One column's cells, by row.
  template <typename Cell>
  class ColumnOf {
   public:
    ColumnOf(Cell* top, size_t stride) : top_(top), stride_(stride) {}
    Cell& operator[](size_t row) const { return top_[row * stride_]; }

   private:
    Cell* top_;
    size_t stride_;
  };

  TArtPicture() : TArtPicture(ArtCols, ArtRows) {}
  TArtPicture(int cols, int rows, TArtCell fill = {})
      : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols) * rows, fill) {}

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  bool Contains(int col, int row) const {
    // Compared as unsigned so that negative positions fall outside too.
    return static_cast<unsigned>(col) < static_cast<unsigned>(cols_) &&
           static_cast<unsigned>(row) < static_cast<unsigned>(rows_);
  }

  ColumnOf<TArtCell> operator[](size_t col) {
    return {cells_.data() + col, static_cast<size_t>(cols_)};
  }
  ColumnOf<const TArtCell> operator[](size_t col) const {
    return {cells_.data() + col, static_cast<size_t>(cols_)};
  }
  // Every cell, row by row.
  std::vector<TArtCell>& Cells() { return cells_; }
  const std::vector<TArtCell>& Cells() const { return cells_; }
  void Fill(const TArtCell& cell) { std::fill(cells_.begin(), cells_.end(), cell); }

  // Keeps the cells that fit from the top-left; new cells take fill.
  void Resize(int cols, int rows, const TArtCell& fill);
  // Grows so that the cell fits, when it lies inside largest (at most the largest picture); a
  // side that grows at least doubles (up to largest), so a reader that grows a picture line by
  // line copies it only a few times. False when the cell lies beyond largest.
  bool GrowToHold(int col, int row, const TArtCell& fill, ArtSize largest = MaxArtSize);

  TextEncoding Encoding = TextEncoding::Bytes;
  // A UTF-8 file that began with a byte-order mark: saving it writes the mark again.
  bool ByteOrderMark = false;
  // Title, author and the like, from a loaded ANSI file or the Picture information dialog.
  PictureInfo Info;

  friend bool operator==(const TArtPicture&, const TArtPicture&) = default;

 private:
  int cols_;
  int rows_;
  std::vector<TArtCell> cells_;
};

// The live picture, and the undo history's snapshot (art_history.h): the picture as the step
// under way found it, taken only once that step rewrites the whole picture, so that a large
// picture is not kept twice. Both start with every field 0; start-up clears ArtBuffer.
extern TArtPicture ArtBuffer;
extern TArtPicture UndoBuffer;

// The only writer of single cells. Positions outside the picture, negative ones included, are
// ignored. Writing ArtBuffer, it also records the change and tells the listeners (art_changes.h).
// ch is stored as it is, in the picture's encoding.
void SetCell(int col, int row, uint8_t fore, uint8_t back, char32_t ch);
void SetCell(TArtPicture& picture, int col, int row, uint8_t fore, uint8_t back, char32_t ch);

// Every cell becomes the blank cell, in a Bytes picture without a byte-order mark or information.
// ArtBuffer also takes the default size again; another picture keeps its size.
void ClearArt();
void ClearArt(TArtPicture& picture);

// A writer that fills ArtBuffer through the picture overloads says so before it writes
// (ArtRewriting) and once it is done, also when it fails half-way (ArtRewritten, which counts
// ArtBuffer as changed as a whole). A rewrite the history was not told of before it began cannot
// be undone: undo stops there.
void ArtRewriting();
void ArtRewritten();

// A copy into ArtBuffer, encoding included, counts as a change of every cell.
void CopyArt(TArtPicture& dest, const TArtPicture& src);

// Turns a Bytes picture into a Utf8 one that looks the same: every byte becomes its Windows-1252
// character, the five bytes without one U+0081, U+008D, U+008F, U+0090 and U+009D. A Utf8
// picture stays as it is. For ArtBuffer it counts as a change of every cell.
void MakeUtf8(TArtPicture& picture);

// Gives ArtBuffer another size, as a change of the whole picture; cells outside it go, new cells
// are blank.
void ResizeArt(int cols, int rows);

// The first column of the row whose character is not a space, or 0 when the row holds only spaces.
// Rows outside the picture give 0.
int RowIndent(const TArtPicture& picture, int row);
int RowIndent(int row);

}  // namespace vantile
