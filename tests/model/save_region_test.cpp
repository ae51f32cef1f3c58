// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/save_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/art_buffer.h"

namespace vantile {
namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

TEST(ClipToPictureTest, KeepsWhatLiesInsideAndCutsTheRest) {
  const struct {
    TGridRect Region;
    TGridRect Clipped;
  } cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{3, 5, 10, 20}, {3, 5, 10, 20}},
      {{0, 0, 79, 49}, {0, 0, 79, 49}},
      {{-5, -5, 1, 1}, {0, 0, 1, 1}},
      {{78, 48, 200, 200}, {78, 48, 79, 49}},
      {{Min, Min, Max, Max}, {0, 0, 79, 49}},
      // What a load leaves: rows below the picture, so no row at all.
      {{0, 100, 0, 100}, {0, 100, 0, 49}},
      // Rows inside with columns outside keep their rows and have no column.
      {{100, 2, 120, 4}, {100, 2, 79, 4}},
      {{-9, 2, -5, 4}, {0, 2, -5, 4}},
      // The smart region of a blank picture stays empty.
      {{80, 50, -1, -1}, {80, 50, -1, -1}},
  };
  for (const auto& c : cases) {
    const TGridRect got = ClipToPicture(c.Region, ArtCols, ArtRows);
    EXPECT_EQ(got, c.Clipped) << c.Region.Left << " " << c.Region.Top << " " << c.Region.Right
                              << " " << c.Region.Bottom;
  }
}

}  // namespace
}  // namespace vantile
