// SPDX-License-Identifier: GPL-3.0-or-later
// What a drawing tool needs of the canvas it works on: the picked colours, the tools' options, the
// picture, and a way to have the cells its overlay changed drawn again.
#pragma once

#include <cstdint>

#include "editor/tools/tool_options.h"
#include "model/art_buffer.h"
#include "platform/cell_pos.h"

namespace vantile {

// Palette indexes of the colour picker.
struct PickedColors {
  uint8_t Fore = 0;
  uint8_t Back = 15;
};

// A cell and the encoding its character is in: a preview may show a character in UTF-8 over a
// picture of bytes, which becomes UTF-8 only once the character is written.
struct ShownCell {
  TArtCell Cell;
  TextEncoding Encoding = TextEncoding::Bytes;

  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

class ToolHost {
 public:
  virtual ~ToolHost() = default;

  // Read whenever a tool writes a cell, so that a change of the picker shows at once.
  virtual PickedColors Colors() const = 0;
  virtual const ToolOptions& Options() const = 0;
  // What the brush writes with its character on: the character last typed on the canvas, a
  // Unicode code point.
  virtual char32_t BrushCharacter() const = 0;
  virtual const TArtPicture& Picture() const = 0;
  // Writes a cell of Picture(), in its encoding, as one change of the step under way; cells
  // outside it are ignored.
  virtual void WriteCell(CellPos cell, const TArtCell& value) = 0;
  // Turns a picture of bytes into UTF-8 (MakeUtf8) within the step under way, for a character
  // that its bytes cannot hold.
  virtual void MakePictureUtf8() = 0;
  // What the tool's overlay shows at cell is no longer what the canvas drew there.
  virtual void OverlayChanged(CellPos cell) = 0;
};

}  // namespace vantile
