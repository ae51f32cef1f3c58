// SPDX-License-Identifier: GPL-3.0-or-later
// The shading brush's steps along the shades.
#include "editor/tools/shading_tool.h"

#include <algorithm>
#include <array>
#include <vector>

#include "editor/tools/ink.h"

namespace vantile {
namespace {

// Steps characters along a ramp of shades as the pointer passes. Press and move both hand their
// cells to Shade, which runs Shaded as the ink of PaintPoints, so mirror images are stepped too;
// last_ links one move to the next. The ramp's order is the order of the steps.
constexpr std::array<char32_t, 5> Ramp{U' ', U'\u2591', U'\u2592', U'\u2593', U'\u2588'};

void Shade(ToolHost& host, const std::vector<CellPos>& cells, ShiftState shift) {
  const uint8_t fore = host.Colors().Fore;
  const ShadeStep step = shift.Shift ? ShadeStep::Back : ShadeStep::Forward;
  PictureTarget picture(host);
  PaintPoints(host, picture, PointGrid::Cells, cells,
              [fore, step](const ShownCell& cell, CellHalf, Mirroring) {
                return Shaded(cell, fore, step);
              });
}

}  // namespace

ShownCell Shaded(const ShownCell& cell, uint8_t fore, ShadeStep step) {
  const auto found = std::find(Ramp.begin(), Ramp.end(), CodePointOf(cell));
  if (found == Ramp.end() && step == ShadeStep::Back) return cell;
  // A letter going forward starts at 0 and so becomes the light shade at 1.
  const int at = found == Ramp.end() ? 0 : static_cast<int>(found - Ramp.begin());
  const int next =
      std::clamp(at + (step == ShadeStep::Forward ? 1 : -1), 0, static_cast<int>(Ramp.size()) - 1);
  ShownCell shaded = cell;
  shaded.Cell.Fore = fore;
  return WithCharacter(shaded, Ramp[static_cast<size_t>(next)]);
}

void ShadingTool::Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton,
                          ShiftState shift) {
  // After a press off the picture there is no last cell, and the first move onto it steps the cell
  // entered.
  last_.reset();
  if (!pointer) return;
  last_ = pointer->Cell;
  Shade(host, {pointer->Cell}, shift);
}

void ShadingTool::Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) {
  if (!pointer || pointer->Cell == last_) return;
  std::vector<CellPos> line = CellLine(last_.value_or(pointer->Cell), pointer->Cell);
  // Without this the start cell would be stepped twice, once on arrival and once on leaving.
  if (last_) line.erase(line.begin());
  Shade(host, line, shift);
  last_ = pointer->Cell;
}

}  // namespace vantile
