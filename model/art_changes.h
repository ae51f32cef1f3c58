// SPDX-License-Identifier: GPL-3.0-or-later
// What changed in the picture: a record of cells (or "everything") and the listeners told of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/art_buffer.h"
#include "platform/cell_pos.h"

namespace vantile {

// Whether the cell lies inside the live picture.
bool InsidePicture(CellPos cell);

// The changed cells of one picture, which must outlive the record.
class ChangedCells {
 public:
  explicit ChangedCells(const TArtPicture& picture) : picture_(&picture) {}

  // Cells outside the picture never change and are left out.
  void Add(CellPos cell) {
    if (everything_ || !picture_->Contains(cell.Col, cell.Row)) return;
    // A few cells, as a stroke's step changes, are looked through; the set lists more.
    if (cells_.size() < FewCells) {
      if (std::find(cells_.begin(), cells_.end(), cell) != cells_.end()) return;
    } else {
      if (listed_.empty()) {
        for (const CellPos listed : cells_) listed_.insert(CellKey(listed));
      }
      if (!listed_.insert(CellKey(cell)).second) return;
    }
    if (cells_.empty()) cells_.reserve(4);
    cells_.push_back(cell);
    if (cells_.size() == picture_->Cells().size()) AddEverything();
  }

  void AddEverything() {
    everything_ = true;
    cells_.clear();
    listed_.clear();
  }

  void Add(const ChangedCells& other) {
    if (other.everything_) {
      AddEverything();
      return;
    }
    for (const CellPos cell : other.cells_) Add(cell);
  }

  // Empty again; the memory of a few cells stays for the next, as each stroke step takes one.
  void Clear() {
    everything_ = false;
    if (cells_.capacity() > FewCells) {
      cells_ = {};
    } else {
      cells_.clear();
    }
    if (!listed_.empty()) listed_ = {};
  }

  bool Everything() const { return everything_; }
  const std::vector<CellPos>& Cells() const { return cells_; }
  bool Empty() const { return !everything_ && cells_.empty(); }

 private:
  static constexpr size_t FewCells = 16;

  const TArtPicture* picture_;
  bool everything_ = false;
  std::vector<CellPos> cells_;
  std::unordered_set<uint64_t> listed_;
};

// Told whenever SetCell, ClearArt, CopyArt, MakeUtf8 or ResizeArt writes the live picture, and
// by ArtRewriting and ArtRewritten around a writer that fills it through the picture overloads.
// The defaults do nothing, so a listener overrides what it needs; a view only schedules a repaint
// and takes the changes when it draws.
class ArtListener {
 public:
  virtual ~ArtListener() = default;
  // One cell is about to take value; it still holds what it held. For the undo history, which
  // keeps what a step replaced without a copy of the whole picture.
  virtual void CellWriting(CellPos, const TArtCell& /*value*/) {}
  // One cell was written (it may hold what it held before).
  virtual void CellChanged(CellPos) {}
  // The whole picture is about to be written; it still holds what it held.
  virtual void EverythingWriting() {}
  // The whole picture was written: cleared, copied into, resized, read or turned into UTF-8.
  virtual void EverythingChanged() {}
  // The encoding and the byte-order mark were written, with the whole picture (they may hold what
  // they held before). A load may set the file's encoding only after its ClearArt, so a view reads
  // them when it next draws, not while it is told.
  virtual void EncodingChanged() {}
};

// A listener stays registered until it is removed; it must be removed before it is destroyed.
void AddArtListener(ArtListener& listener);
void RemoveArtListener(ArtListener& listener);

// What was written in the live picture since the record was last taken.
const ChangedCells& PendingArtChanges();
ChangedCells TakeArtChanges();
// Empties the record, for one who has taken its cells from PendingArtChanges.
void ForgetArtChanges();

}  // namespace vantile
