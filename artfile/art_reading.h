// SPDX-License-Identifier: GPL-3.0-or-later
// How the readers size the picture they fill, and what they tell of a reading.
#pragma once

#include "model/art_buffer.h"

namespace vantile {

// ToText: the picture starts at the least size of its bounds (the default size) and grows to hold
// what the text places, up to the largest (the largest picture). Fixed: the picture keeps its
// size, and what falls outside is dropped.
enum class Sizing { ToText, Fixed };

// The sizes a reading sized ToText gives a picture. The editor's are the default and the largest
// picture; a fuzzer's are smaller, since each of its runs goes through every cell several times.
struct SizeBounds {
  ArtSize Least{ArtCols, ArtRows};
  ArtSize Largest = MaxArtSize;
};

// How much of the picture a text filled: Cols is the column after the last character placed on
// any row, Rows the rows up to and including the last one on which a character was placed.
// Colour codes and what falls outside the picture place nothing, so a text without a character
// gives 0 x 0.
struct ArtExtent {
  int Cols = 0;
  int Rows = 0;

  friend bool operator==(const ArtExtent&, const ArtExtent&) = default;
};

// What a reading placed, and what it left out.
struct ArtReading {
  ArtExtent Placed;
  // The characters of the widest row read. Beyond the last column the picture can have, an IRC
  // reading passes over the rest of a line, so there it is the picture's width plus one and
  // WidestRowAtLeast is set: the row holds at least that many.
  int WidestRow = 0;
  bool WidestRowAtLeast = false;
  // The rows below the picture's last one, down to the last that holds a character: the rows left
  // out. Counting stops as many rows below the picture as the largest picture has (that of the
  // reading's bounds), so that it costs no more than reading did, with RowsBelowAtLeast set.
  int RowsBelow = 0;
  bool RowsBelowAtLeast = false;

  friend bool operator==(const ArtReading&, const ArtReading&) = default;
};

}  // namespace vantile
