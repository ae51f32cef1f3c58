// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles of cells on the system clipboard: as IRC colour text for every other program, and in
// a format of our own that keeps every cell exactly.
#pragma once

#include "artfile/clip_text.h"
#include "editor/clipboard_cells.h"

namespace vantile {

inline constexpr char ArtClipMimeType[] = "application/x-vantile-cells";

// Puts clip on the clipboard in both forms.
void PutOnClipboard(const ArtClip& clip);

// The clipboard's art: from our own format when it holds that and it is sound, else its text read
// as IRC colour text; an empty clip when it holds neither.
ArtClip ArtOnClipboard();
bool ClipboardHasArt();

}  // namespace vantile
