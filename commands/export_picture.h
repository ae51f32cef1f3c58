// SPDX-License-Identifier: GPL-3.0-or-later
// Export: the picture, or the region that Save As would write, as a PNG image or an HTML page
// drawn in the canvas's colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "artfile/art_formats.h"
#include "editor/canvas_steps.h"
#include "model/palette.h"
#include "platform/busy_pointer.h"
#include "platform/prompter.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"
#include "selection/choose_region.h"

namespace vantile {

// Chosen: the region as Save As chooses it (the smart region with Smart Sel on, else the
// selection dialog's); Whole: every cell of the picture.
enum class ExportRegion : uint8_t { Chosen, Whole };

// What the Export dialog asks of the person.
struct ExportChoice {
  std::filesystem::path File;
  const ArtFormat* Format = nullptr;  // one of ExportFormats
  ExportRegion Region = ExportRegion::Chosen;
  int Scale = 1;  // PNG: 1 or 2 pixels a picture pixel
  GridLines Grid = GridLines::Hidden;
};

// How the canvas draws the picture, which an export keeps.
struct CanvasLook {
  const ColorPalette& Palette;
  const GlyphFont& Font;
  CanvasColors Colors;
};

// The formats of the writers' table that Export offers, PNG first.
std::span<const ArtFormat* const> ExportFormats();

// The file an export writes and its format: a name that ends in the extension of one of
// ExportFormats (in any case) is written in that format; any other gets the chosen format's
// extension added, as file dialogs do.
ExportChoice ExportTarget(ExportChoice choice);

// Writes the choice's region of the canvas's picture into its file (as ExportTarget names it) in
// the look of the canvas; asks before replacing a file when the Alert setting is on, tells when
// the region holds no cell of the picture. The file is written by the one disk step, whose
// messages tell when it cannot be created; true when it was written.
bool ExportPicture(const CanvasSteps& canvas, const ExportChoice& choice, const CanvasLook& look,
                   RegionDialog& dialog, Prompter& prompter, BusyPointer& busy);

}  // namespace vantile
