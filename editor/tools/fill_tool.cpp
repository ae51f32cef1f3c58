// SPDX-License-Identifier: GPL-3.0-or-later
// The fill's flood over the cells of one pair of colours.
#include "editor/tools/fill_tool.h"

#include <vector>

namespace vantile {

void FillTool::Pressed(ToolHost& host, std::optional<CellPos> cell, MouseButton, ShiftState) {
  if (cell) FillArea(host, *cell);
}

bool FillChanges(const ToolHost& host, CellPos cell) {
  const TArtPicture& picture = host.Picture();
  if (!picture.Contains(cell.Col, cell.Row)) return false;
  const PickedColors colors = host.Colors();
  const TArtCell start = picture[cell.Col][cell.Row];
  return start.Fore != colors.Fore || start.Back != colors.Back;
}

void FillArea(ToolHost& host, CellPos cell) {
  if (!FillChanges(host, cell)) return;
  const TArtPicture& picture = host.Picture();
  const PickedColors colors = host.Colors();
  const TArtCell start = picture[cell.Col][cell.Row];
  // A filled cell no longer has the area's colours, so none is visited twice.
  std::vector<CellPos> next{cell};
  while (!next.empty()) {
    const CellPos at = next.back();
    next.pop_back();
    if (!picture.Contains(at.Col, at.Row)) continue;
    const TArtCell here = picture[at.Col][at.Row];
    if (here.Fore != start.Fore || here.Back != start.Back) continue;
    host.WriteCell(at, {colors.Fore, colors.Back, here.Ch});
    next.insert(
        next.end(),
        {{at.Col + 1, at.Row}, {at.Col - 1, at.Row}, {at.Col, at.Row + 1}, {at.Col, at.Row - 1}});
  }
}

}  // namespace vantile
