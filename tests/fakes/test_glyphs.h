// SPDX-License-Identifier: GPL-3.0-or-later
// The console font the set-up installs, loaded once for all the widget tests of a program.
#pragma once

#include <gtest/gtest.h>

#include "render/glyph_font.h"

namespace vantile {

inline const GlyphFont& TestGlyphs() {
  static const GlyphFont font = [] {
    std::string error;
    auto loaded = LoadGlyphFont(DefaultGlyphFontPath(), error);
    EXPECT_TRUE(loaded) << error;
    return loaded ? *loaded : GlyphFont{};
  }();
  return font;
}

}  // namespace vantile
