// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of cells lifted out of a picture, as the clipboard carries it.
#pragma once

#include <cstddef>
#include <vector>

#include "model/art_buffer.h"
#include "model/save_region.h"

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

}  // namespace vantile
