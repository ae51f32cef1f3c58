// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangle of the picture that Save As and Play write.
#pragma once

#include <cstdint>

namespace vantile {

// Inclusive cell coordinates: Left and Right are columns, Top and Bottom rows. A rectangle whose
// Right is less than its Left, or whose Bottom is less than its Top, names no cell.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Starts as the top-left cell alone. SmartRegion and the selection dialog's OK set it; every load
// moves its rows below the picture, so it may name cells outside it.
extern TGridRect SaveRegion;

// The part of region that lies inside a picture of cols x rows. Rows with no column inside stay
// rows (Left > Right), and a region below, above or beside the picture comes out empty.
TGridRect ClipToPicture(const TGridRect& region, int cols, int rows);

}  // namespace vantile
