// SPDX-License-Identifier: GPL-3.0-or-later
// What the tools paint with: the grid of points they draw on (cells, or half cells in half-block
// mode), where their paint goes (the picture, or a preview over it), the cell that an ink makes of
// a cell, and the mirror images that the options add.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor/character_turns.h"
#include "editor/tools/tool.h"

namespace vantile {

// The grid a tool draws on. A point of it is a CellPos: a cell, or on HalfCells a half of one, row
// 2r being the upper half of the cells' row r and 2r + 1 the lower half.
enum class PointGrid : uint8_t { Cells, HalfCells };

// The grid of the brush, the shapes and the fill: half cells in half-block mode, else cells.
PointGrid DrawingGrid(const ToolOptions& options);
// The grid's columns and rows over the host's picture.
ArtSize GridSize(const ToolHost& host, PointGrid grid);
// The point of the grid under the pointer.
CellPos PointOf(PointerCell pointer, PointGrid grid);

// The points of a grid already reached: a bit for each point of the grid where many are expected
// (a fill may reach every point of the largest picture), else a set of the few.
class PointMarks {
 public:
  PointMarks(ArtSize grid, size_t expected);
  // True the first time; the point must lie on the grid.
  bool Mark(CellPos point);

 private:
  int cols_;
  std::vector<bool> bits_;
  std::unordered_set<uint64_t> some_;
  // The points of a brush's step, one or two: looked through, without a set's allocations.
  std::array<uint64_t, 4> few_{};
  size_t few_count_ = 0;
  bool use_few_ = false;
};

// Where a tool's paint goes: the picture, or a preview over it.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  virtual ShownCell At(CellPos cell) const = 0;
  virtual void Put(CellPos cell, const ShownCell& value) = 0;
};

// The host's picture: a cell in UTF-8 makes a picture of bytes UTF-8 first.
class PictureTarget final : public PaintTarget {
 public:
  explicit PictureTarget(ToolHost& host) : host_(host) {}
  ShownCell At(CellPos cell) const override;
  void Put(CellPos cell, const ShownCell& value) override;

 private:
  ToolHost& host_;
};

// A preview's cells, shown over the picture, which stays as it is.
class OverlayCells {
 public:
  std::optional<ShownCell> Find(CellPos cell) const;
  void Put(CellPos cell, const ShownCell& value);
  bool Empty() const { return cells_.empty(); }
  // Becomes next, telling the host of each cell whose overlay came, went or changed.
  void Replace(ToolHost& host, OverlayCells next);

 private:
  std::unordered_map<uint64_t, ShownCell> cells_;
};

// Paints into an overlay over the host's picture: a cell not painted yet is the picture's.
class OverlayTarget final : public PaintTarget {
 public:
  OverlayTarget(const ToolHost& host, OverlayCells& cells) : host_(host), cells_(cells) {}
  ShownCell At(CellPos cell) const override;
  void Put(CellPos cell, const ShownCell& value) override { cells_.Put(cell, value); }

 private:
  const ToolHost& host_;
  OverlayCells& cells_;
};

// What a tool puts on a point: the cell that it makes of the cell there. half is the point's half
// of its cell on the HalfCells grid, the upper one on Cells.
using Ink = std::function<ShownCell(const ShownCell& cell, CellHalf half, Mirroring mirrored)>;

// The brush's ink for a press of button: in half-block mode the point's half in the picked
// foreground colour (the background colour for the right button), else what the brush's toggles
// paint: the picked colours and the brush's character.
Ink BrushInk(const ToolHost& host, MouseButton button);

// Paints each point of the grid that lies on the picture with ink and, as the options say, its
// mirror images about the middle column and row. A point reached twice is painted once, as it was
// reached first.
void PaintPoints(const ToolHost& host, PaintTarget& target, PointGrid grid,
                 const std::vector<CellPos>& points, const Ink& ink);

// A cell's character as a Unicode code point.
char32_t CodePointOf(const ShownCell& cell);
// The cell with the character ch, a Unicode code point: in a cell of bytes the byte that typing
// stores for it, or the cell in UTF-8 when no byte holds it.
ShownCell WithCharacter(ShownCell cell, char32_t ch);

// The colours that a cell's upper and lower halves show as pixels: a full block its foreground
// twice, an upper or a lower half block its foreground on that half and its background on the
// other; any other character its background twice.
struct HalfColors {
  uint8_t Upper = 0;
  uint8_t Lower = 0;

  friend bool operator==(const HalfColors&, const HalfColors&) = default;
};
HalfColors HalfColorsOf(const ShownCell& cell);

// The half-block cell rule: the cell with its half in color and its other half as it was. It
// becomes a space, an upper half, a lower half or a full block, whichever shows the two colours
// with the fewest changes of its foreground and background; on a tie it keeps its character, else
// takes them in that order.
ShownCell WithHalf(const ShownCell& cell, CellHalf half, uint8_t color);

}  // namespace vantile
