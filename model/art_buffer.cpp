// The picture buffers and the operations that change them as a whole.
#include "model/art_buffer.h"

namespace vantile {

TArtPicture ArtBuffer{};
TArtPicture UndoBuffer{};

void SetCell(int col, int row, uint8_t fore, uint8_t back, uint8_t ch) {
  // Compared as unsigned so that negative positions fall outside too.
  if (static_cast<unsigned>(col) >= ArtCols || static_cast<unsigned>(row) >= ArtRows) return;
  ArtBuffer[col][row] = TArtCell{fore, back, ch};
}

void ClearArt() {
  for (auto& column : ArtBuffer) column.fill(BlankCell);
}

void CopyArt(TArtPicture& dest, const TArtPicture& src) { dest = src; }

int RowIndent(int row) {
  if (static_cast<unsigned>(row) >= ArtRows) return 0;
  for (int col = 0; col < ArtCols; ++col) {
    if (ArtBuffer[col][row].Ch != ' ') return col;
  }
  return 0;
}

}  // namespace vantile
