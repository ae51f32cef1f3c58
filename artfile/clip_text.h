// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of cells as IRC colour text, the form every other program takes from the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "model/art_clip.h"

namespace vantile {

// The clip as IRC colour text in UTF-8, for other programs: what the art writer writes for its
// cells (CR LF after every row, each row's colours from black on white, Ctrl-O after a row's
// last blank when its background shows, so that the program it goes to keeps them), a Bytes
// clip's bytes first turned into their Windows-1252 characters. An empty clip gives "".
std::string ClipText(const ArtClip& clip);

// Text as a clipboard hands it (UTF-8 or not, LF or CR LF, with or without a last line end), read
// as the art reader reads a file; the clip is the rectangle from the top-left that the text
// filled, in the encoding the reader decided. ClipText's text gives its clip back, as long as no
// cell holds a control code below space: those are no characters in a text (3 starts a colour
// code, 10 ends a line, 0 the text) and cannot survive it.
ArtClip ClipFromText(std::string_view text);

}  // namespace vantile
