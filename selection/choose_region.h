// SPDX-License-Identifier: GPL-3.0-or-later
// The step that Save As and Play share before they write: the region is found automatically or
// picked by the user in the selection dialog.
#pragma once

namespace vantile {

// The selection dialog as ChooseRegion needs it.
class RegionDialog {
 public:
  virtual ~RegionDialog() = default;
  // Shows the dialog modally; true when it closed with OK, which has stored SaveRegion.
  virtual bool ShowModal() = 0;
};

// With the Smart Sel setting on, SmartRegion and true; otherwise the dialog's answer. False means
// the user cancelled and SaveRegion is as it was.
bool ChooseRegion(RegionDialog& dialog);

}  // namespace vantile
