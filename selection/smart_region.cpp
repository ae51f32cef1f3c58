// SPDX-License-Identifier: GPL-3.0-or-later
// The blank-cell rule and the four scans of the smart region.
#include "selection/smart_region.h"

#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {

// Finds the part of the picture worth keeping by testing whole rows and columns for blankness.
// SmartRegion moves each edge inwards until IsBlankRect reports a line with content, then stores
// the four edges in SaveRegion. The blank background is read from the bottom-right cell on each
// call.
bool IsBlankRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const uint8_t reference_back = ArtBuffer[ArtBuffer.Cols() - 1][ArtBuffer.Rows() - 1].Back;
  const TGridRect inside = ClipToPicture({left, top, right, bottom});
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const TArtCell& cell = ArtBuffer[col][row];
      if (cell.Ch != ' ' || cell.Back != reference_back) return false;
    }
  }
  return true;
}

void SmartRegion() {
  const int32_t cols = ArtBuffer.Cols();
  const int32_t rows = ArtBuffer.Rows();
  // With a single non-blank cell at (3, 5), top and bottom both stop at 5, left and right at 3.
  int32_t top = 0;
  while (top < rows && IsBlankRect(0, top, cols - 1, top)) ++top;
  int32_t left = 0;
  while (left < cols && IsBlankRect(left, 0, left, rows - 1)) ++left;
  int32_t bottom = rows - 1;
  while (bottom >= 0 && IsBlankRect(0, bottom, cols - 1, bottom)) --bottom;
  int32_t right = cols - 1;
  while (right >= 0 && IsBlankRect(right, 0, right, rows - 1)) --right;
  SaveRegion = {left, top, right, bottom};
}

}  // namespace vantile
