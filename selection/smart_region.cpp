// The blank-cell rule and the four scans of the smart region.
#include "selection/smart_region.h"

#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {

bool IsBlankRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const uint8_t reference_back = ArtBuffer[ArtCols - 1][ArtRows - 1].Back;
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
  int32_t top = 0;
  while (top < ArtRows && IsBlankRect(0, top, ArtCols - 1, top)) ++top;
  int32_t left = 0;
  while (left < ArtCols && IsBlankRect(left, 0, left, ArtRows - 1)) ++left;
  int32_t bottom = ArtRows - 1;
  while (bottom >= 0 && IsBlankRect(0, bottom, ArtCols - 1, bottom)) --bottom;
  int32_t right = ArtCols - 1;
  while (right >= 0 && IsBlankRect(right, 0, right, ArtRows - 1)) --right;
  SaveRegion = {left, top, right, bottom};
}

}  // namespace vantile
