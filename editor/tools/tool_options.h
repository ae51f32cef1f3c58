// SPDX-License-Identifier: GPL-3.0-or-later
// How the tools paint: the brush's three toggles and the modes, which the canvas keeps and the
// Tools window turns on and off.
#pragma once

#include <cstdint>

namespace vantile {

struct ToolOptions {
  // What the brush, and every shape, paints of a cell: its colours and its character.
  bool PaintFore = true;
  bool PaintBack = true;
  bool PaintCharacter = false;
  // Every cell is two square pixels, upper and lower, and the tools paint pixels.
  bool HalfBlock = false;
  // Every tool also paints the mirror image about the picture's middle column, or middle row.
  bool MirrorColumns = false;
  bool MirrorRows = false;

  friend bool operator==(const ToolOptions&, const ToolOptions&) = default;
};

// One of the options, for the buttons and keys that turn it over.
enum class ToolOption : uint8_t {
  PaintFore,
  PaintBack,
  PaintCharacter,
  HalfBlock,
  MirrorColumns,
  MirrorRows
};

constexpr bool ToolOptions::*OptionField(ToolOption option) {
  switch (option) {
    case ToolOption::PaintFore:
      return &ToolOptions::PaintFore;
    case ToolOption::PaintBack:
      return &ToolOptions::PaintBack;
    case ToolOption::PaintCharacter:
      return &ToolOptions::PaintCharacter;
    case ToolOption::HalfBlock:
      return &ToolOptions::HalfBlock;
    case ToolOption::MirrorColumns:
      return &ToolOptions::MirrorColumns;
    case ToolOption::MirrorRows:
      return &ToolOptions::MirrorRows;
  }
  return &ToolOptions::PaintFore;
}

}  // namespace vantile
