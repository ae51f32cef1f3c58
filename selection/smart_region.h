// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells are blank, and the smallest region that holds all the others.
#pragma once

#include <cstdint>

namespace vantile {

// True when every cell of the inclusive rectangle is blank: a space on the background of the
// bottom-right cell (79, 49); the foreground never matters. An empty rectangle is blank, and so is
// any part of it outside the picture, which is never read.
bool IsBlankRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

// Sets SaveRegion to the bounding box of the non-blank cells of ArtBuffer; a blank picture gives
// (80, 50, -1, -1), a region without cells.
void SmartRegion();

}  // namespace vantile
