// The cells of the canvas that must be drawn again, or "everything".
#pragma once

#include <bitset>
#include <vector>

#include "model/art_buffer.h"

namespace vantile {

struct CellPos {
  int Col = 0;
  int Row = 0;

  friend bool operator==(const CellPos&, const CellPos&) = default;
};

constexpr bool InsidePicture(CellPos cell) {
  return cell.Col >= 0 && cell.Col < ArtCols && cell.Row >= 0 && cell.Row < ArtRows;
}

class RedrawList {
 public:
  // Cells outside the picture are never drawn and are left out.
  void Add(CellPos cell) {
    if (everything_ || !InsidePicture(cell)) return;
    const auto bit = static_cast<size_t>(cell.Col * ArtRows + cell.Row);
    if (listed_[bit]) return;
    listed_[bit] = true;
    cells_.push_back(cell);
  }

  void AddEverything() {
    everything_ = true;
    cells_.clear();
    listed_.reset();
  }

  bool Everything() const { return everything_; }
  const std::vector<CellPos>& Cells() const { return cells_; }
  bool Empty() const { return !everything_ && cells_.empty(); }

 private:
  bool everything_ = false;
  std::vector<CellPos> cells_;
  std::bitset<ArtCols * ArtRows> listed_;
};

}  // namespace vantile
