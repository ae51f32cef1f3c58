// SPDX-License-Identifier: GPL-3.0-or-later
// How a character changes when the cells it is drawn in are mirrored or turned: the shapes that
// face a way (half blocks, quadrants, box drawing, slashes, brackets, triangles, arrows) face the
// new way, so that a mirrored or turned drawing looks mirrored or turned.
#pragma once

namespace vantile {

// Which ways a painted point mirrors the point that the tool drew: its characters face the other
// way.
struct Mirroring {
  bool Columns = false;  // left and right, about the middle column
  bool Rows = false;     // up and down, about the middle row
};

// The character that faces the other way across the axes: the half blocks and quadrants, the
// slashes, brackets and angle quotes, the box-drawing lines, corners and tees, the triangles and
// arrows. Others stay themselves. Mirroring twice gives every character back.
char32_t MirroredCharacter(char32_t ch, Mirroring mirrored);

// The character that a quarter turn clockwise makes of ch: half blocks (▌ to ▀ to ▐ to ▄),
// quadrants, the edge eighths, box drawing, slashes, triangles and arrows turn. A character whose
// turned shape no character draws (▂, a lower quarter) stays itself, so four turns give every
// character back.
char32_t TurnedCharacter(char32_t ch);

}  // namespace vantile
