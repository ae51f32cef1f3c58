// SPDX-License-Identifier: GPL-3.0-or-later
// Mirroring and turning a clip's cells.
#include "editor/clip_turns.h"

#include <cstddef>

#include "model/code_page.h"

namespace vantile {
namespace {

char32_t CodePoint(const ArtClip& clip, const TArtCell& cell) {
  return clip.Encoding == TextEncoding::Utf8 ? cell.Ch
                                             : ByteToCodePoint(static_cast<uint8_t>(cell.Ch));
}

// An empty clip of the turned or mirrored size, to be filled cell by cell.
ArtClip Sized(int cols, int rows) {
  ArtClip out;
  out.Cols = cols;
  out.Rows = rows;
  out.Encoding = TextEncoding::Utf8;
  out.Cells.resize(static_cast<size_t>(cols) * static_cast<size_t>(rows));
  return out;
}

TArtCell& CellOf(ArtClip& clip, int col, int row) {
  return clip
      .Cells[static_cast<size_t>(row) * static_cast<size_t>(clip.Cols) + static_cast<size_t>(col)];
}

}  // namespace

ArtClip MirroredClip(const ArtClip& clip, Mirroring mirrored) {
  if (clip.Empty()) return {};
  ArtClip out = Sized(clip.Cols, clip.Rows);
  for (int row = 0; row < clip.Rows; ++row) {
    for (int col = 0; col < clip.Cols; ++col) {
      const TArtCell& cell = clip.At(mirrored.Columns ? clip.Cols - 1 - col : col,
                                     mirrored.Rows ? clip.Rows - 1 - row : row);
      CellOf(out, col, row) = {cell.Fore, cell.Back,
                               MirroredCharacter(CodePoint(clip, cell), mirrored)};
    }
  }
  return out;
}

ArtClip TurnedClip(const ArtClip& clip) {
  if (clip.Empty()) return {};
  ArtClip out = Sized(clip.Rows, clip.Cols);
  for (int row = 0; row < out.Rows; ++row) {
    for (int col = 0; col < out.Cols; ++col) {
      // A clockwise turn takes the bottom-left cell to the top-left.
      const TArtCell& cell = clip.At(row, clip.Rows - 1 - col);
      CellOf(out, col, row) = {cell.Fore, cell.Back, TurnedCharacter(CodePoint(clip, cell))};
    }
  }
  return out;
}

}  // namespace vantile
