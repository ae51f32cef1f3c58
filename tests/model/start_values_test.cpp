// SPDX-License-Identifier: GPL-3.0-or-later
// Both pictures start with every field 0; only start-up's ClearArt makes ArtBuffer blank.
#include <gtest/gtest.h>

#include "model/art_buffer.h"

namespace vantile {
namespace {

bool AllZero(const TArtPicture& picture) {
  for (const TArtCell& cell : picture.Cells()) {
    if (cell != TArtCell{0, 0, 0}) return false;
  }
  return picture.Cols() == ArtCols && picture.Rows() == ArtRows;
}

TEST(StartValues, BothPicturesStartZeroed) {
  EXPECT_TRUE(AllZero(ArtBuffer));
  EXPECT_TRUE(AllZero(UndoBuffer));
}

}  // namespace
}  // namespace vantile
