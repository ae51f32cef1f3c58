// SPDX-License-Identifier: GPL-3.0-or-later
// The brush: the pointer paints the cells (or in half-block mode the pixels) it passes over.
#pragma once

#include <optional>

#include "editor/tools/tool.h"

namespace vantile {

// A press alone paints nothing; each move paints the straight line from the point the pointer
// came from, so that fast movements, which the window system merges, leave no gaps. What a cell
// takes is what the brush's toggles say: with the picked colours only, as they start, the cells
// keep their characters.
class BrushTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
               ShiftState shift) override;
  void Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) override;

 private:
  std::optional<CellPos> last_;  // the point where the pointer was last on the picture
  MouseButton button_ = MouseButton::Left;
};

}  // namespace vantile
