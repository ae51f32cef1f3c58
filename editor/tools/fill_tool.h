// SPDX-License-Identifier: GPL-3.0-or-later
// The fill: the picked colours for an area of one pair of colours, by a press or the canvas menu.
#pragma once

#include <optional>
#include <vector>

#include "editor/tools/tool.h"

namespace vantile {

// A press fills the area of the pressed cell as FillArea does, with its mirror images as the
// options say. In half-block mode it fills the pixels of the pressed pixel's colour that are
// 4-connected to it, in the picked colour of the button (FillPixels).
class FillTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
               ShiftState shift) override;
};

// Whether FillArea at cell changes anything: cell lies inside the picture and its colours are not
// the picked ones.
bool FillChanges(const ToolHost& host, CellPos cell);

// The cells 4-connected to cell that have its foreground and its background; none where
// FillChanges says no.
std::vector<CellPos> FillAreaCells(const ToolHost& host, CellPos cell);

// Gives the picked colours to FillAreaCells, keeping their characters: the canvas menu's Fill.
void FillArea(ToolHost& host, CellPos cell);

// The half-block mode's fill from the pixel point of the HalfCells grid: the pixels 4-connected to
// it that show its colour take color, by the half-block cell rule.
void FillPixels(ToolHost& host, CellPos point, uint8_t color);

}  // namespace vantile
