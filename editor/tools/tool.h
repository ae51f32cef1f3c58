// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing tool: what a mouse button does on the canvas from its press to its release, and what
// the cells show meanwhile.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/tools/tool_host.h"
#include "model/art_buffer.h"
#include "platform/cell_pos.h"
#include "platform/grid_input.h"

namespace vantile {

// Which half of its cell the pointer is over: in half-block mode the tools paint that half.
enum class CellHalf : uint8_t { Upper, Lower };

// Where the pointer is on the picture: the cell under it, and which half of that cell.
struct PointerCell {
  CellPos Cell;
  CellHalf Half = CellHalf::Upper;

  friend bool operator==(const PointerCell&, const PointerCell&) = default;
};

// The canvas hands its tool one press at a time, from Pressed to Released or Cancel, and makes all
// that the tool writes meanwhile one step of undo. The press is the left button's, or in half-block
// mode also a drag of the right one. A pointer is none while it is off the picture. Each function
// does nothing unless a tool says otherwise, so a tool overrides only what it uses.
class Tool {
 public:
  virtual ~Tool() = default;

  virtual void Pressed(ToolHost&, std::optional<PointerCell>, MouseButton, ShiftState) {}
  virtual void Moved(ToolHost&, std::optional<PointerCell>, ShiftState) {}
  // Any button's release ends the press, the pressing one's or another's.
  virtual void Released(ToolHost&, std::optional<PointerCell>, MouseButton, ShiftState) {}

  // Ends the press under way without its result, as Escape or a replaced picture do: the overlay
  // goes, told through OverlayChanged. True when the press had something to take back; the tool
  // then hears no more of it. A tool whose press writes as it goes (the brush) keeps what it wrote
  // and says false: its press goes on, and Escape types as any key.
  virtual bool Cancel(ToolHost&) { return false; }

  // What a cell of the picture shows while the tool is in use, in place of the picture's cell;
  // none where the picture shows through.
  virtual std::optional<ShownCell> Overlay(const ToolHost&, CellPos) const { return std::nullopt; }
};

}  // namespace vantile
