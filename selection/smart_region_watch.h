// SPDX-License-Identifier: GPL-3.0-or-later
// The smart region of the live picture, kept up to date as the picture changes, for what asks for
// it at every edit (the status line's row counter) on pictures of up to 1,000 x 2,000 cells.
#pragma once

#include <vector>

#include "model/art_changes.h"
#include "model/save_region.h"

namespace vantile {

// Listens to ArtBuffer for as long as it lives. A cell that becomes non-blank widens the region
// at once; one blanked on its edge costs a look along that edge, and only an edge left blank, a
// change of the bottom-right cell (whose background says what is blank) or a change of the whole
// picture makes the next Region scan the picture.
class SmartRegionWatch : private ArtListener {
 public:
  SmartRegionWatch();
  ~SmartRegionWatch() override;
  SmartRegionWatch(const SmartRegionWatch&) = delete;
  SmartRegionWatch& operator=(const SmartRegionWatch&) = delete;

  // SmartRegion(ArtBuffer).
  const TGridRect& Region();

 private:
  void CellChanged(CellPos cell) override;
  void EverythingChanged() override { stale_ = true; }
  bool EdgesHoldArt() const;

  TGridRect region_;
  bool stale_ = true;
  // The region's edges that a blanked cell lay on since Region last looked.
  bool left_ = false, top_ = false, right_ = false, bottom_ = false;
};

}  // namespace vantile
