// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's cells in the editor: our own format that keeps every cell exactly, and writing a
// clip into the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/art_clip.h"
#include "platform/cell_pos.h"

namespace vantile {

// The clip in our own format, which keeps every cell exactly: a magic and version, the size, the
// encoding, then each cell's colours and character in a fixed little-endian layout. Characters
// that no cell could hold (a Utf8 code point that is no Unicode scalar value, a Bytes value above
// 255) go in as the art writer writes them: U+FFFD, the low byte. An empty clip packs to the
// header alone, which UnpackClip refuses: there is nothing to paste.
std::string PackClip(const ArtClip& clip);

// The clip from bytes of PackClip's format, which any program may have put on the clipboard;
// nothing unless they are exactly a clip of at least one cell and at most the picture's size,
// with colours 0-98 and characters that its encoding can hold.
std::optional<ArtClip> UnpackClip(std::string_view bytes);

// The bytes of a packed clip's header, and the size of the whole clip its header gives: nothing
// when head (PackedClipHeaderSize bytes or more) is no header UnpackClip takes. For a reader that
// wants to know what a clip is before it reads its cells.
inline constexpr size_t PackedClipHeaderSize = 4 + 1 + 2 + 2 + 1;
std::optional<size_t> PackedClipSize(std::string_view head);

// How a paste treats the clip's background: Opaque writes every cell; Transparent (a stamp)
// leaves the picture's cell where the clip holds a space on its most common background.
enum class PasteMode { Opaque, Transparent };

// The background that most of the clip's cells have, the lowest colour of those that tie; 0 for
// an empty clip.
uint8_t CommonBackground(const ArtClip& clip);

// Writes the clip into the picture the canvas shows with its top-left cell at `at`, leaving out
// what falls outside the picture, cell by cell through SetCell. A Bytes clip goes into a Utf8
// picture as its Windows-1252 characters; a Utf8 clip goes into a Bytes picture as bytes when
// every character of the part written has one, else the picture becomes Utf8 first (MakeUtf8).
// Gives the rectangle written, one whose Right is less than its Left when nothing was; a stamp's
// rectangle counts the cells it left as they were.
TGridRect PasteClip(const ArtClip& clip, CellPos at, PasteMode mode = PasteMode::Opaque);

// Spaces in the given colours over the part of rect inside the picture the canvas shows, through
// SetCell.
void BlankRect(const TGridRect& rect, uint8_t fore, uint8_t back);

}  // namespace vantile
