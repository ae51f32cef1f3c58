// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells are blank, and the smallest region that holds all the others.
#pragma once

#include <cstdint>

#include "model/art_buffer.h"
#include "model/save_region.h"

namespace vantile {

// True when every cell of the inclusive rectangle is blank: a space on the background of the
// picture's bottom-right cell; the foreground never matters. An empty rectangle is blank, and so
// is any part of it outside the picture, which is never read.
bool IsBlankRect(const TArtPicture& picture, const TGridRect& rect);
// The same over the picture the canvas shows.
bool IsBlankRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The bounding box of the picture's non-blank cells; a blank picture gives (Cols, Rows, -1, -1), a
// region without cells.
TGridRect SmartRegion(const TArtPicture& picture);
// Sets SaveRegion to the smart region of the picture the canvas shows.
void SmartRegion();

// True when region holds every cell of the picture that is not blank, so that a file of it keeps
// the whole picture as the smart region sees it; any region holds a blank picture.
bool HoldsEveryNonBlankCell(const TArtPicture& picture, const TGridRect& region);

}  // namespace vantile
