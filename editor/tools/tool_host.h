// SPDX-License-Identifier: GPL-3.0-or-later
// What a drawing tool needs of the canvas it works on: the picked colours, the picture, and a way
// to have the cells its overlay changed drawn again.
#pragma once

#include <cstdint>

#include "model/art_buffer.h"
#include "platform/cell_pos.h"

namespace vantile {

// Palette indexes of the colour picker.
struct PickedColors {
  uint8_t Fore = 0;
  uint8_t Back = 15;
};

class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // Read whenever a tool writes a cell, so that a change of the picker shows at once.
  virtual PickedColors Colors() const = 0;
  virtual const TArtPicture& Picture() const = 0;
  // Writes a cell of Picture(), as one change of the step under way; cells outside it are ignored.
  virtual void WriteCell(CellPos cell, const TArtCell& value) = 0;
  // What the tool's overlay shows at cell is no longer what the canvas drew there.
  virtual void OverlayChanged(CellPos cell) = 0;
};

}  // namespace vantile
