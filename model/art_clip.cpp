// SPDX-License-Identifier: GPL-3.0-or-later
// Lifting a rectangle of cells out of a picture.
#include "model/art_clip.h"

namespace vantile {

// Cuts the rectangle to the picture, then copies its cells in the order that ArtClip::At computes
// its index by.
ArtClip ClipOf(const TArtPicture& picture, const TGridRect& rect) {
  ArtClip clip;
  clip.Encoding = picture.Encoding;
  const TGridRect inside = ClipToPicture(rect, picture.Cols(), picture.Rows());
  // Leaves before the sizes are set, so Cols and Rows stay 0 and only the encoding is carried.
  if (inside.Left > inside.Right || inside.Top > inside.Bottom) return clip;
  // Both edges are inclusive: columns 2 to 5 make 4.
  clip.Cols = inside.Right - inside.Left + 1;
  clip.Rows = inside.Bottom - inside.Top + 1;
  clip.Cells.reserve(static_cast<size_t>(clip.Cols) * static_cast<size_t>(clip.Rows));
  for (int row = inside.Top; row <= inside.Bottom; ++row) {
    for (int col = inside.Left; col <= inside.Right; ++col) clip.Cells.push_back(picture[col][row]);
  }
  return clip;
}

}  // namespace vantile
