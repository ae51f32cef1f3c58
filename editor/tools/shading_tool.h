// SPDX-License-Identifier: GPL-3.0-or-later
// The shading brush: each pass over a cell steps its character one shade along space, light,
// medium and dark shade and the full block.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/tools/tool.h"

namespace vantile {

enum class ShadeStep : uint8_t { Forward, Back };

// The cell a step makes of a cell: its character one along space, ░, ▒, ▓, █ (Forward, to stay at
// the full block) or one back (to stay at the space), in the foreground fore; the background
// stays. A character off that ramp counts as a space going forward, and going back the cell stays
// as it is.
ShownCell Shaded(const ShownCell& cell, uint8_t fore, ShadeStep step);

// The press steps the pressed cell; each move steps the cells of the line from the cell the
// pointer came from, that one left out, as it was stepped when the pointer reached it. Shift steps
// back. Works on cells in half-block mode too.
class ShadingTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
               ShiftState shift) override;
  void Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) override;

 private:
  std::optional<CellPos> last_;  // the cell where the pointer was last on the picture
};

}  // namespace vantile
