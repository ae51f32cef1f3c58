// SaveRegion and the clipping that keeps its readers inside the picture.
#include "model/save_region.h"

#include <algorithm>

#include "model/art_buffer.h"

namespace vantile {

TGridRect SaveRegion{0, 0, 0, 0};

TGridRect ClipToPicture(const TGridRect& region) {
  return {std::max(region.Left, 0), std::max(region.Top, 0), std::min(region.Right, ArtCols - 1),
          std::min(region.Bottom, ArtRows - 1)};
}

}  // namespace vantile
