// SPDX-License-Identifier: GPL-3.0-or-later
// The blank-cell rule and the four scans of the smart region.
#include "selection/smart_region.h"

namespace vantile {

// Decides which cells count as blank and shrinks the picture to the box around the others. Every
// scan rests on one test, a space whose background equals that of the bottom-right cell, so a
// change to that cell's background can alter the answer for the whole picture. The functions only
// read the picture; only the overload without arguments stores its result, in SaveRegion.
bool IsBlankRect(const TArtPicture& picture, const TGridRect& rect) {
  const uint8_t reference_back = picture[picture.Cols() - 1][picture.Rows() - 1].Back;
  const TGridRect inside = ClipToPicture(rect, picture.Cols(), picture.Rows());
  for (int32_t row = inside.Top; row <= inside.Bottom; ++row) {
    for (int32_t col = inside.Left; col <= inside.Right; ++col) {
      const TArtCell& cell = picture[col][row];
      if (cell.Ch != ' ' || cell.Back != reference_back) return false;
    }
  }
  return true;
}

bool IsBlankRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return IsBlankRect(ArtBuffer, {left, top, right, bottom});
}

TGridRect SmartRegion(const TArtPicture& picture) {
  const int32_t cols = picture.Cols();
  const int32_t rows = picture.Rows();
  const auto blank = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return IsBlankRect(picture, {left, top, right, bottom});
  };
  // The scans do not depend on each other, so on a blank 80 x 25 picture each runs to its end and
  // the result is {80, 25, -1, -1}.
  int32_t top = 0;
  while (top < rows && blank(0, top, cols - 1, top)) ++top;
  int32_t left = 0;
  while (left < cols && blank(left, 0, left, rows - 1)) ++left;
  int32_t bottom = rows - 1;
  while (bottom >= 0 && blank(0, bottom, cols - 1, bottom)) --bottom;
  int32_t right = cols - 1;
  while (right >= 0 && blank(right, 0, right, rows - 1)) --right;
  return {left, top, right, bottom};
}

void SmartRegion() { SaveRegion = SmartRegion(ArtBuffer); }

bool HoldsEveryNonBlankCell(const TArtPicture& picture, const TGridRect& region) {
  const TGridRect art = SmartRegion(picture);
  // Without this return, a region that starts below a blank picture would fail the Top test.
  if (art.Left > art.Right) return true;
  return region.Left <= art.Left && region.Top <= art.Top && region.Right >= art.Right &&
         region.Bottom >= art.Bottom;
}

}  // namespace vantile
