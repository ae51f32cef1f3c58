// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection/choose_region.h"

#include <gtest/gtest.h>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "settings/settings.h"

namespace vantile {
namespace {

// Exercises both ways ChooseRegion can get a region, with a scripted dialog that counts its calls
// and, on Ok, writes a fixed region. Settings and SaveRegion are globals that outlive a test, so
// each test sets SmartSel before it calls.
class ScriptedDialog : public RegionDialog {
 public:
  bool ShowModal() override {
    ++Shown;
    if (Ok) SaveRegion = {1, 2, 3, 4};
    return Ok;
  }
  bool Ok = false;
  int Shown = 0;
};

TEST(ChooseRegion, SmartSelFindsTheRegionWithoutTheDialog) {
  ClearArt();
  SetCell(10, 5, 0, 15, 'a');
  SetCell(3, 20, 0, 15, 'b');
  Settings.SmartSel = true;
  ScriptedDialog dialog;
  EXPECT_TRUE(ChooseRegion(dialog));
  EXPECT_EQ(dialog.Shown, 0);
  EXPECT_EQ(SaveRegion, (TGridRect{3, 5, 10, 20}));
}

TEST(ChooseRegion, OtherwiseTheDialogDecides) {
  Settings.SmartSel = false;
  // This differs from what the dialog would store, so a write after cancelling would show.
  SaveRegion = {0, 100, 0, 100};
  ScriptedDialog dialog;
  EXPECT_FALSE(ChooseRegion(dialog));  // cancelled: nothing stored
  EXPECT_EQ(SaveRegion, (TGridRect{0, 100, 0, 100}));
  dialog.Ok = true;
  EXPECT_TRUE(ChooseRegion(dialog));
  EXPECT_EQ(SaveRegion, (TGridRect{1, 2, 3, 4}));
  EXPECT_EQ(dialog.Shown, 2);
}

}  // namespace
}  // namespace vantile
