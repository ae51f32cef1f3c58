// SPDX-License-Identifier: GPL-3.0-or-later
// The fill's flood over the cells of one pair of colours, or over the pixels of one colour.
#include "editor/tools/fill_tool.h"

#include <vector>

#include "editor/tools/ink.h"

namespace vantile {
namespace {

// The points 4-connected to start on a grid of size for which same says yes, start first.
template <typename Same>
std::vector<CellPos> Flood(CellPos start, ArtSize size, Same same) {
  // Works from a stack of its own instead of recursion, so a large area cannot exhaust the call
  // stack. The area is complete before the caller paints, so same never sees a cell this fill has
  // changed.
  std::vector<CellPos> area;
  PointMarks seen(size, static_cast<size_t>(size.Cols) * static_cast<size_t>(size.Rows));
  std::vector<CellPos> next{start};
  while (!next.empty()) {
    const CellPos at = next.back();
    next.pop_back();
    // The order matters: same indexes the picture, so the bounds come first. A point can be pushed
    // by several of its neighbours; the mark lets it into the area once and ends the loop.
    if (!InsideGrid(at, size.Cols, size.Rows) || !same(at) || !seen.Mark(at)) continue;
    area.push_back(at);
    next.insert(
        next.end(),
        {{at.Col + 1, at.Row}, {at.Col - 1, at.Row}, {at.Col, at.Row + 1}, {at.Col, at.Row - 1}});
  }
  return area;
}

// The picked colours, keeping the character.
ShownCell Recoloured(ShownCell cell, PickedColors colors) {
  cell.Cell.Fore = colors.Fore;
  cell.Cell.Back = colors.Back;
  return cell;
}

}  // namespace

void FillTool::Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
                       ShiftState) {
  if (!pointer) return;
  const PickedColors colors = host.Colors();
  // In half-block mode the button chooses the one colour to fill with; over whole cells both
  // picked colours are written, whichever button was pressed.
  if (host.Options().HalfBlock) {
    FillPixels(host, PointOf(*pointer, PointGrid::HalfCells),
               button == MouseButton::Right ? colors.Back : colors.Fore);
    return;
  }
  PictureTarget picture(host);
  PaintPoints(
      host, picture, PointGrid::Cells, FillAreaCells(host, pointer->Cell),
      [colors](const ShownCell& cell, CellHalf, Mirroring) { return Recoloured(cell, colors); });
}

bool FillChanges(const ToolHost& host, CellPos cell) {
  const TArtPicture& picture = host.Picture();
  if (!picture.Contains(cell.Col, cell.Row)) return false;
  const PickedColors colors = host.Colors();
  const TArtCell start = picture[cell.Col][cell.Row];
  // One differing colour is enough: with 4 on 1 picked, a cell of 4 on 2 still changes.
  return start.Fore != colors.Fore || start.Back != colors.Back;
}

std::vector<CellPos> FillAreaCells(const ToolHost& host, CellPos cell) {
  // Also keeps the indexing below inside the picture, since FillChanges refuses a cell outside it.
  if (!FillChanges(host, cell)) return {};
  const TArtPicture& picture = host.Picture();
  const TArtCell start = picture[cell.Col][cell.Row];
  return Flood(cell, {picture.Cols(), picture.Rows()}, [&](CellPos at) {
    const TArtCell here = picture[at.Col][at.Row];
    return here.Fore == start.Fore && here.Back == start.Back;
  });
}

void FillArea(ToolHost& host, CellPos cell) {
  const PickedColors colors = host.Colors();
  const TArtPicture& picture = host.Picture();
  // The list is finished before the first WriteCell, and each cell is in it once, so the character
  // read here is still the one from before the fill.
  for (const CellPos at : FillAreaCells(host, cell)) {
    host.WriteCell(at, {colors.Fore, colors.Back, picture[at.Col][at.Row].Ch});
  }
}

void FillPixels(ToolHost& host, CellPos point, uint8_t color) {
  const ArtSize size = GridSize(host, PointGrid::HalfCells);
  if (!InsideGrid(point, size.Cols, size.Rows)) return;
  const TArtPicture& picture = host.Picture();
  const auto color_at = [&](CellPos at) {
    // Two pixel rows share a cell row: pixel row 7 is the lower half of cell row 3. The encoding
    // goes along because the character decides how the halves look.
    const HalfColors halves = HalfColorsOf({picture[at.Col][at.Row / 2], picture.Encoding});
    return at.Row % 2 == 0 ? halves.Upper : halves.Lower;
  };
  const uint8_t start = color_at(point);
  // The area has this colour already, so painting it would change nothing.
  if (start == color) return;
  PictureTarget target(host);
  PaintPoints(host, target, PointGrid::HalfCells,
              Flood(point, size, [&](CellPos at) { return color_at(at) == start; }),
              [color](const ShownCell& cell, CellHalf half, Mirroring) {
                // Replaces one half only; the cell's other half may lie outside the flooded area.
                return WithHalf(cell, half, color);
              });
}

}  // namespace vantile
