// SPDX-License-Identifier: GPL-3.0-or-later
// Palette indexes and system colours as Qt colours.
#include "render/ui/qt_colors.h"

namespace vantile {

QColor PaletteColor(const ColorPalette& palette, int index) {
  const TColorRef c = palette.Color(static_cast<size_t>(index));
  return {RedOf(c), GreenOf(c), BlueOf(c)};
}

Rgb32 FromQColor(const QColor& colour) { return colour.rgb() | 0xFF000000u; }

CanvasColors CanvasColorsOf(const QPalette& palette) {
  return {.Window = FromQColor(palette.color(QPalette::Base)),
          .Highlight = FromQColor(palette.color(QPalette::Highlight))};
}

}  // namespace vantile
