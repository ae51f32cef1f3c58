// SPDX-License-Identifier: GPL-3.0-or-later
// The palette and the system colours of the cell drawing in Qt's terms.
#pragma once

#include <QColor>
#include <QPalette>

#include "model/palette.h"
#include "render/cell_painter.h"

namespace vantile {

// The colour that an index stands for in the palette; indexes past it wrap round.
QColor PaletteColor(const ColorPalette& palette, int index);

Rgb32 FromQColor(const QColor& colour);

// The colours that show around cells and in place of them: the window's base and highlight.
CanvasColors CanvasColorsOf(const QPalette& palette);

}  // namespace vantile
