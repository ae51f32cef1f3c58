// SPDX-License-Identifier: GPL-3.0-or-later
// The formats a picture can be written in, found by name or by a file's extension, so that the
// editor and vantile-art offer the same ones.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "artfile/art_writer.h"
#include "model/art_buffer.h"
#include "model/palette.h"
#include "model/save_region.h"
#include "render/cell_painter.h"
#include "render/glyph_font.h"

namespace vantile {

// What a writer is told besides the cells.
struct FormatOptions {
  ByteOrderMarkUse Mark = ByteOrderMarkUse::Keep;
  // IRC colour text: the first version's colour codes, or the compact ones.
  CodeWriting Codes = CodeWriting::Full;
  // The colours of the formats that show the cells (HTML, PNG): the palette the canvas draws in.
  ColorPalette Palette = ArtPalette;
  // PNG: the canvas's font (the console font read anew when none is given), how many pixels a
  // picture pixel takes (1 or 2), the grid and the canvas's colour along it.
  const GlyphFont* Font = nullptr;
  int Scale = 1;
  GridLines Grid = GridLines::Hidden;
  CanvasColors Colors = {};
  // HTML: the page's title.
  std::string Title = "Vantile picture";
};

struct ArtFormat {
  std::string_view Name;         // as a command line names it: "irc"
  std::string_view Description;  // for people: "IRC colour text"
  std::string_view Extension;    // of the files it writes, lower case: ".txt"
  // The whole file for region of the picture; the part of region outside the picture is left out.
  std::string (*Write)(const TArtPicture& picture, const TGridRect& region,
                       const FormatOptions& options);
  // What the saving tells about cells of region that the format cannot hold as they are (and so
  // wrote otherwise), as a message; "" when there are none.
  std::string (*Changed)(const TArtPicture& picture, const TGridRect& region);
};

// Every format, IRC colour text first.
std::span<const ArtFormat> ArtFormats();

// The format of that name; none for another name.
const ArtFormat* FindFormat(std::string_view name);

// The format whose extension the file's name has (file_extension.h); IRC colour text for any
// other name, as the editor has always saved.
const ArtFormat& FormatForFile(const std::filesystem::path& file);

}  // namespace vantile
