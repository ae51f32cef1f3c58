// SPDX-License-Identifier: GPL-3.0-or-later
// The palette and the system colours of the cell drawing in Qt's terms.
#pragma once

#include <QColor>
#include <QPalette>

#include "render/cell_painter.h"

namespace vantile {

// The colour that a palette index stands for.
QColor PaletteColor(int index);

Rgb32 FromQColor(const QColor& colour);

// The colours that show around cells and in place of them: the window's base and highlight.
CanvasColors CanvasColorsOf(const QPalette& palette);

}  // namespace vantile
