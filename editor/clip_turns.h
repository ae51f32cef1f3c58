// SPDX-License-Identifier: GPL-3.0-or-later
// A clip's cells mirrored or turned a quarter, their characters facing the new way: what the
// marked rectangle's flips and turn write back.
#pragma once

#include "editor/character_turns.h"
#include "model/art_clip.h"

namespace vantile {

// The clip mirrored left to right (Columns) and/or top to bottom (Rows), each character mirrored
// as MirroredCharacter says. The result is in Utf8, its characters as code points, whatever the
// clip's encoding: PasteClip writes it back into a Bytes picture byte for byte when every character
// has its byte.
ArtClip MirroredClip(const ArtClip& clip, Mirroring mirrored);

// The clip turned a quarter clockwise, Rows x Cols cells: its left column becomes the top row, and
// each character turns as TurnedCharacter says. In Utf8, as MirroredClip.
ArtClip TurnedClip(const ArtClip& clip);

}  // namespace vantile
