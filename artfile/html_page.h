// SPDX-License-Identifier: GPL-3.0-or-later
// A picture as a web page: the cells in a <pre>, coloured by inline styles, for the sites that
// show IRC art.
#pragma once

#include <string>
#include <string_view>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "model/save_region.h"

namespace vantile {

// One self-contained UTF-8 HTML page holding the cells of region (the part outside the picture
// left out) in a <pre>, one line a row. Each run of cells of the same two colours, across row
// ends too, is one <span> whose style gives the palette's RGB values; the characters are those
// the terminal shows (picture_text.h ShownChar), with <, > and & escaped. title names the page.
std::string HtmlPage(const TArtPicture& picture, const TGridRect& region,
                     const ColorPalette& palette, std::string_view title);

}  // namespace vantile
