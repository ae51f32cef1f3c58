// SPDX-License-Identifier: GPL-3.0-or-later
// Block Elements (U+2580-U+259F) and Braille (U+2800-U+28FF) drawn as exact fractions of the cell,
// so that blocks of neighbouring cells join without seams whatever the font.
#pragma once

#include <optional>

#include "render/glyph_font.h"

namespace vantile {

// The glyph of a block element or Braille pattern; nullopt for other characters.
std::optional<GlyphRows> BlockGlyph(char32_t c);

}  // namespace vantile
