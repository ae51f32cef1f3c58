// SPDX-License-Identifier: GPL-3.0-or-later
// The fill: the picked colours for an area of one pair of colours, by a press or the canvas menu.
#pragma once

#include <optional>

#include "editor/tools/tool.h"

namespace vantile {

// A press fills the area of the pressed cell (FillArea).
class FillTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<CellPos> cell, MouseButton button,
               ShiftState shift) override;
};

// Whether FillArea at cell changes anything: cell lies inside the picture and its colours are not
// the picked ones.
bool FillChanges(const ToolHost& host, CellPos cell);

// Gives the picked colours to the cells 4-connected to cell that have its foreground and its
// background, keeping their characters.
void FillArea(ToolHost& host, CellPos cell);

}  // namespace vantile
