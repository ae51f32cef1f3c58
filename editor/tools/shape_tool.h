// SPDX-License-Identifier: GPL-3.0-or-later
// What the shape tools share: a preview of the shape from the pressed point to the pointer's,
// painted over the picture only once the button is released.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "editor/tools/ink.h"
#include "editor/tools/tool.h"

namespace vantile {

enum class ShapeFill : uint8_t { Outline, Filled };

// From the press to the release the shape shows as an overlay and the picture stays as it is; the
// release paints it with the brush's ink as one step, and Cancel (Escape) takes it away. The shape
// runs from the pressed point to the point under the pointer, the last one on the picture while
// the pointer is off it; Shift constrains it. In half-block mode the points are pixels.
class ShapeTool : public Tool {
 public:
  void Pressed(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
               ShiftState shift) override;
  void Moved(ToolHost& host, std::optional<PointerCell> pointer, ShiftState shift) override;
  void Released(ToolHost& host, std::optional<PointerCell> pointer, MouseButton button,
                ShiftState shift) override;
  bool Cancel(ToolHost& host) override;
  std::optional<ShownCell> Overlay(const ToolHost& host, CellPos cell) const override;

  // The shape's points from one point of the grid to another, both included.
  virtual std::vector<CellPos> ShapePoints(CellPos from, CellPos to) const = 0;
  // Where Shift puts the far end of a shape from from to to.
  virtual CellPos Constrained(CellPos from, CellPos to) const = 0;

 private:
  void Follow(std::optional<PointerCell> pointer, ShiftState shift);
  std::vector<CellPos> Points() const;
  void Preview(ToolHost& host);

  std::optional<CellPos> from_;  // while a press is under way
  CellPos to_;
  bool constrained_ = false;
  MouseButton button_ = MouseButton::Left;
  PointGrid grid_ = PointGrid::Cells;
  OverlayCells overlay_;
};

// The far corner of the square from from towards to, its side the longer of the two distances.
CellPos SquareCorner(CellPos from, CellPos to);

}  // namespace vantile
