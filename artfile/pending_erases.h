// SPDX-License-Identifier: GPL-3.0-or-later
// Erases of a picture that cost what they leave behind, not what they cover, for the ANSI reader.
#pragma once

#include <cstdint>
#include <vector>

#include "model/art_buffer.h"

namespace vantile {

// An erase is only noted, and each cell takes the blank of the last erase that covered it after
// it was written when the picture is finished (Apply). So a file of ten thousand erases of a
// large picture reads about as fast as a file of as many characters: every erase costs a few
// steps, and finishing costs a pass over the picture.
//
// Written must be told of every cell written between erases. The picture may grow (never shrink)
// until Apply; an erase covers the cells the picture had when it was noted.
class PendingErases {
 public:
  // stride: more columns than any cell written will have.
  PendingErases(TArtPicture& picture, int stride);

  // Cell (col, row) is being written: it keeps what is written there over every erase noted so
  // far.
  void Written(int col, int row) {
    if (!Pending()) return;
    const size_t at = static_cast<size_t>(row) * stride_ + col;
    if (at >= stamps_.size()) stamps_.resize(at + 1 + stamps_.size() / 2);
    stamps_[at] = now_;
  }

  // Columns from to to (both included) of row become blank.
  void EraseInRow(int row, int from, int to, const TArtCell& blank);
  // Every row of the picture below row, or above it, becomes blank.
  void EraseRowsBelow(int row, const TArtCell& blank);
  void EraseRowsAbove(int row, const TArtCell& blank);

  // Gives every cell what the erases left in it; nothing is pending afterwards.
  void Apply();

 private:
  // Cells [From, To] of a row, or of each row of a run of rows, blank from Time on.
  struct Erase {
    int From;
    int To;
    TArtCell Blank;
    uint32_t Time;
  };
  // The rows below Row (or above it) that the picture had, Rows of them, Cols wide.
  struct RowsErase {
    int Row;
    int Rows;
    int Cols;
    TArtCell Blank;
    uint32_t Time;
  };

  bool Pending() const { return now_ > 0; }
  uint32_t NextTime();
  uint32_t Stamp(int col, int row) const {
    const size_t at = static_cast<size_t>(row) * stride_ + col;
    return at < stamps_.size() ? stamps_[at] : 0;
  }
  // What covers row, latest first.
  void Collect(int row, std::vector<Erase>& erases) const;
  void ApplyToRow(int row, const std::vector<Erase>& erases);

  TArtPicture& picture_;
  const int stride_;
  // Times count the erases noted; a cell written at time t keeps its character over the erases
  // of times up to t. 0: nothing is pending.
  uint32_t now_ = 0;
  std::vector<uint32_t> stamps_;
  // Each row's own erases in the order noted, none covered by the one after it.
  std::vector<std::vector<Erase>> row_erases_;
  // Erases of the rows below a row, by rising Row and so by rising time: one that covers an
  // earlier one replaces it. Those above a row likewise, by falling Row.
  std::vector<RowsErase> below_;
  std::vector<RowsErase> above_;
  // For ApplyToRow: the first column from each one not yet decided.
  std::vector<int> undecided_;
};

}  // namespace vantile
