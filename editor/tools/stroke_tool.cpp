// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke's lines between pointer positions.
#include "editor/tools/stroke_tool.h"

namespace vantile {

// Recolours the cells on the line between successive pointer positions. The press only stores the
// start, which the first move paints; a move off the picture keeps last_, so the next line starts
// there.
void StrokeTool::Pressed(ToolHost&, std::optional<CellPos> cell, MouseButton, ShiftState) {
  last_ = cell;
}

void StrokeTool::Moved(ToolHost& host, std::optional<CellPos> cell, ShiftState) {
  if (!cell) return;
  const TArtPicture& picture = host.Picture();
  for (const CellPos on : CellLine(last_.value_or(*cell), *cell)) {
    if (!picture.Contains(on.Col, on.Row)) continue;
    const PickedColors colors = host.Colors();
    host.WriteCell(on, {colors.Fore, colors.Back, picture[on.Col][on.Row].Ch});
  }
  last_ = *cell;
}

}  // namespace vantile
