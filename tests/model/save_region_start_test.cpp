// SPDX-License-Identifier: GPL-3.0-or-later
// SaveRegion starts as the top-left cell alone, until a load or a choice changes it.
#include <gtest/gtest.h>

#include "model/save_region.h"

namespace vantile {
namespace {

TEST(StartValues, SaveRegionIsTheTopLeftCell) { EXPECT_EQ(SaveRegion, (TGridRect{0, 0, 0, 0})); }

}  // namespace
}  // namespace vantile
