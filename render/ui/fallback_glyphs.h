// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphs drawn from a scaled monospace font, for a machine without the console font.
#pragma once

#include "render/glyph_font.h"

namespace vantile {

// Needs a QGuiApplication.
GlyphFont FallbackGlyphFont();

// The console font, or the fallback when it cannot be read; Unifont behind either.
GlyphFont LoadCanvasGlyphs();

}  // namespace vantile
