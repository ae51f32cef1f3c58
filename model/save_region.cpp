// SPDX-License-Identifier: GPL-3.0-or-later
// SaveRegion and the clipping that keeps its readers inside the picture.
#include "model/save_region.h"

#include <algorithm>

namespace vantile {

TGridRect SaveRegion{0, 0, 0, 0};

TGridRect ClipToPicture(const TGridRect& region, int cols, int rows) {
  return {std::max(region.Left, 0), std::max(region.Top, 0), std::min(region.Right, cols - 1),
          std::min(region.Bottom, rows - 1)};
}

}  // namespace vantile
