// SPDX-License-Identifier: GPL-3.0-or-later
// The followed smart region against a scan of the whole picture, after every edit of a long run
// of random edits that grow, shrink and empty it.
#include "selection/smart_region_watch.h"

#include <gtest/gtest.h>

#include <random>

#include "model/art_buffer.h"
#include "selection/smart_region.h"

namespace vantile {
namespace {

TEST(SmartRegionWatch, FollowsTheScanThroughRandomEdits) {
  ClearArt();
  ResizeArt(30, 20);
  SmartRegionWatch watch;
  std::mt19937 random(7);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int edit = 0; edit < 20000; ++edit) {
    const int what = pick(100);
    const int col = pick(ArtBuffer.Cols());
    const int row = pick(ArtBuffer.Rows());
    if (what < 40) {
      SetCell(col, row, static_cast<uint8_t>(pick(16)), static_cast<uint8_t>(pick(16)), 'x');
    } else if (what < 45) {
      // A space on another background than the blank one is art too.
      SetCell(col, row, 0, static_cast<uint8_t>(pick(16)), ' ');
    } else if (what < 98) {
      // Blanking, most of the time on the region's edges, where it may shrink.
      const TGridRect now = SmartRegion(ArtBuffer);
      const uint8_t back = ArtBuffer[ArtBuffer.Cols() - 1][ArtBuffer.Rows() - 1].Back;
      if (now.Left <= now.Right && pick(2) == 0) {
        SetCell(pick(2) ? now.Left : now.Right, now.Top + pick(now.Bottom - now.Top + 1),
                static_cast<uint8_t>(pick(16)), back, ' ');
      } else {
        SetCell(col, row, static_cast<uint8_t>(pick(16)), back, ' ');
      }
    } else if (what < 99) {
      // The bottom-right cell says which background is blank.
      SetCell(ArtBuffer.Cols() - 1, ArtBuffer.Rows() - 1, 0, static_cast<uint8_t>(pick(3)), ' ');
    } else if (pick(4) == 0) {
      ClearArt();
    }
    if (pick(3) == 0) continue;  // several edits between two looks, at times
    ASSERT_EQ(watch.Region(), SmartRegion(ArtBuffer)) << "after edit " << edit;
  }
}

TEST(SmartRegionWatch, AResizedOrClearedPictureIsScannedAgain) {
  ClearArt();
  SmartRegionWatch watch;
  SetCell(70, 40, 9, 15, 'x');
  EXPECT_EQ(watch.Region(), (TGridRect{70, 40, 70, 40}));
  ResizeArt(60, 30);
  EXPECT_EQ(watch.Region(), SmartRegion(ArtBuffer));
  ClearArt();
  EXPECT_EQ(watch.Region(), SmartRegion(ArtBuffer));
  EXPECT_GT(watch.Region().Left, watch.Region().Right);
}

}  // namespace
}  // namespace vantile
