// SPDX-License-Identifier: GPL-3.0-or-later
// ChooseRegion: the smart region or the user's pick.
#include "selection/choose_region.h"

#include "selection/smart_region.h"
#include "settings/settings.h"

namespace vantile {

bool ChooseRegion(RegionDialog& dialog) {
  if (Settings.SmartSel) {
    SmartRegion();
    return true;
  }
  return dialog.ShowModal();
}

}  // namespace vantile
