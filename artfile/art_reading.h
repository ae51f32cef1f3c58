// SPDX-License-Identifier: GPL-3.0-or-later
// How the readers size the picture they fill, and what they tell of a reading.
#pragma once

namespace vantile {

// ToText: the picture starts at the default size and grows to hold what the text places, up to
// the largest picture. Fixed: the picture keeps its size, and what falls outside is dropped.
enum class Sizing { ToText, Fixed };

// How much of the picture a text filled: Cols is the column after the last character placed on
// any row, Rows the rows up to and including the last one on which a character was placed.
// Colour codes and what falls outside the picture place nothing, so a text without a character
// gives 0 x 0.
struct ArtExtent {
  int Cols = 0;
  int Rows = 0;

  friend bool operator==(const ArtExtent&, const ArtExtent&) = default;
};

// What a reading placed, the characters of the widest row it read (beyond the last column the
// picture can have, an IRC reading passes over the rest of a line, so this is the picture's width
// plus one there), and whether it met a character below the picture's last row, where it stopped.
struct ArtReading {
  ArtExtent Placed;
  int WidestRow = 0;
  bool RowsBelow = false;
};

}  // namespace vantile
