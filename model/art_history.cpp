// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history: cell edits recorded as the writers announce them, and whole pictures for
// rewrites, swapped back in reverse.
#include "model/art_history.h"

#include <utility>

namespace vantile {

ArtHistory::ArtHistory() {
  AddArtListener(*this);
  Clear();
}

ArtHistory::~ArtHistory() {
  RemoveArtListener(*this);
  DropSnapshot();
}

void ArtHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  open_ = Step{};
  whole_changed_ = false;
  unrecorded_ = false;
  DropSnapshot();
}

// The snapshot's memory goes back at once: it may be a picture of the largest size.
void ArtHistory::DropSnapshot() {
  if (!snapshot_) return;
  snapshot_ = false;
  UndoBuffer = TArtPicture(1, 1);
}

void ArtHistory::CellWriting(CellPos cell, const TArtCell& value) {
  // After a rewrite of the whole picture, EndStep compares every cell anyway.
  if (replaying_ || snapshot_ || whole_changed_) return;
  const TArtCell& before = ArtBuffer[cell.Col][cell.Row];
  if (before == value) return;
  open_.Edits.push_back({static_cast<uint16_t>(cell.Col), static_cast<uint16_t>(cell.Row), before});
}

void ArtHistory::EverythingWriting() {
  if (replaying_ || snapshot_ || whole_changed_) return;
  CopyArt(UndoBuffer, ArtBuffer);
  snapshot_ = true;
}

void ArtHistory::EverythingChanged() {
  if (replaying_) return;
  whole_changed_ = true;
  unrecorded_ = unrecorded_ || !snapshot_;
}

// The cells that differ when they are fewer than a picture's worth, else the whole picture as it
// was before the rewrite.
void ArtHistory::RecordRewrite() {
  const TArtPicture& before = UndoBuffer;
  const bool same_kind = before.Cols() == ArtBuffer.Cols() && before.Rows() == ArtBuffer.Rows() &&
                         before.Encoding == ArtBuffer.Encoding &&
                         before.ByteOrderMark == ArtBuffer.ByteOrderMark &&
                         before.Info == ArtBuffer.Info;
  if (same_kind) {
    const std::vector<TArtCell>& was = before.Cells();
    const std::vector<TArtCell>& now = ArtBuffer.Cells();
    size_t differing = 0;
    for (size_t i = 0; i < now.size(); ++i) differing += was[i] != now[i];
    if (differing * sizeof(CellEdit) < now.size() * sizeof(TArtCell)) {
      open_.Edits.reserve(open_.Edits.size() + differing);
      const auto cols = static_cast<size_t>(ArtBuffer.Cols());
      for (size_t i = 0; differing > 0; ++i) {
        if (was[i] == now[i]) continue;
        open_.Edits.push_back(
            {static_cast<uint16_t>(i % cols), static_cast<uint16_t>(i / cols), was[i]});
        --differing;
      }
      DropSnapshot();
      return;
    }
  }
  open_.Picture = std::exchange(UndoBuffer, TArtPicture(1, 1));
  snapshot_ = false;
}

void ArtHistory::EndStep() {
  if (unrecorded_) {
    // What the picture held before is not known: the picture as it is now is where undo stops.
    Clear();
    return;
  }
  if (snapshot_) RecordRewrite();
  whole_changed_ = false;
  if (open_.Empty()) return;
  for (const Step& step : redo_) bytes_ -= step.Bytes();
  redo_.clear();
  open_.Edits.shrink_to_fit();
  bytes_ += open_.Bytes();
  undo_.push_back(std::exchange(open_, Step{}));
  Trim();
}

void ArtHistory::Trim() {
  while (undo_.size() > MaxSteps || (bytes_ > MaxBytes && undo_.size() > 1)) {
    bytes_ -= undo_.front().Bytes();
    undo_.pop_front();
  }
}

bool ArtHistory::CanUndo() const {
  return !undo_.empty() || !open_.Edits.empty() || whole_changed_;
}

bool ArtHistory::CanRedo() const {
  // A change under way cuts the steps to redo off once it ends.
  return !redo_.empty() && open_.Edits.empty() && !whole_changed_;
}

bool ArtHistory::Undo() {
  EndStep();
  if (undo_.empty()) return false;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  Apply(step, Direction::Back);
  redo_.push_back(std::move(step));
  return true;
}

bool ArtHistory::Redo() {
  EndStep();
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Apply(step, Direction::Forward);
  undo_.push_back(std::move(step));
  return true;
}

void ArtHistory::Apply(Step& step, Direction direction) {
  replaying_ = true;
  bytes_ -= step.Bytes();
  const auto swap_cell = [](CellEdit& edit) {
    const TArtCell now = ArtBuffer[edit.Col][edit.Row];
    SetCell(edit.Col, edit.Row, edit.Cell.Fore, edit.Cell.Back, edit.Cell.Ch);
    edit.Cell = now;
  };
  const auto swap_picture = [&] {
    if (!step.Picture) return;
    std::swap(ArtBuffer, *step.Picture);
    ArtRewritten();
  };
  // The edits came before the rewrite, and a cell changed twice goes back through its first
  // value, so the order counts.
  if (direction == Direction::Back) {
    swap_picture();
    for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) swap_cell(*edit);
  } else {
    for (CellEdit& edit : step.Edits) swap_cell(edit);
    swap_picture();
  }
  bytes_ += step.Bytes();
  replaying_ = false;
}

}  // namespace vantile
