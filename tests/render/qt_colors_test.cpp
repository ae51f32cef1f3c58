// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ui/qt_colors.h"

#include <gtest/gtest.h>

#include "tests/fakes/other_palette.h"

namespace vantile {
namespace {

// Checks that PaletteColor looks an index up in the palette passed to it, by asking two palettes
// with different colours for the same indexes, first against fixed colours and then against the
// palette's own entries.
TEST(PaletteColor, TheColourOfAnIndexInThePaletteHandedIn) {
  const struct {
    int Index;
    QColor Default, Other;
  } cases[] = {
      {palette::Black, QColor(0, 0, 0), QColor(64, 64, 64)},
      {palette::Maroon, QColor(128, 0, 0), QColor(192, 64, 64)},
      {palette::Navy, QColor(0, 0, 128), QColor(64, 64, 192)},
      {palette::Yellow, QColor(255, 255, 0), QColor(191, 191, 64)},
      {palette::White, QColor(255, 255, 255), QColor(191, 191, 191)},
      {16, QColor(0x47, 0, 0), QColor(0x07, 0x40, 0x40)},  // the first extended colour
      {98, QColor(255, 255, 255), QColor(191, 191, 191)},
      {99, QColor(0, 0, 0), QColor(64, 64, 64)},  // past the palette: wraps
      {108, QColor(255, 0, 0), QColor(191, 64, 64)},
  };
  for (const auto& c : cases) {
    // The last two cases wrap after 99 entries: 99 gives entry 0 and 108 gives entry 9.
    EXPECT_EQ(PaletteColor(ArtPalette, c.Index), c.Default) << c.Index;
    EXPECT_EQ(PaletteColor(OtherPalette, c.Index), c.Other) << c.Index;
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(FromQColor(PaletteColor(OtherPalette, i)), ToRgb32(OtherPalette[i])) << i;
  }
}

}  // namespace
}  // namespace vantile
