// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke: the pointer recolours the cells it passes over in the picked colours.
#pragma once

#include <optional>

#include "editor/tools/tool.h"

namespace vantile {

// A press alone paints nothing; each move paints the straight line from the cell the pointer came
// from, so that fast movements, which the window system merges, leave no gaps. The cells keep their
// characters.
class StrokeTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<CellPos> cell, MouseButton button,
               ShiftState shift) override;
  void Moved(ToolHost& host, std::optional<CellPos> cell, ShiftState shift) override;

 private:
  std::optional<CellPos> last_;  // where the pointer was last on the picture: the next line's start
};

}  // namespace vantile
