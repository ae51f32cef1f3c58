// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history: cell edits recorded as the writers tell of them, and whole pictures for
// rewrites, swapped back in reverse.
#include "model/art_history.h"

#include <utility>

namespace vantile {

ArtHistory::ArtHistory() {
  AddArtListener(*this);
  Clear();
}

ArtHistory::~ArtHistory() { RemoveArtListener(*this); }

void ArtHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  open_ = Step{};
  whole_changed_ = false;
  CopyArt(UndoBuffer, ArtBuffer);
}

void ArtHistory::CellChanged(CellPos cell) {
  // After a rewrite of the whole picture, EndStep compares every cell anyway.
  if (replaying_ || whole_changed_) return;
  RecordCell(cell.Col, cell.Row);
}

void ArtHistory::EverythingChanged() {
  if (!replaying_) whole_changed_ = true;
}

void ArtHistory::RecordCell(int col, int row) {
  TArtCell& before = UndoBuffer[col][row];
  const TArtCell& after = ArtBuffer[col][row];
  if (before == after) return;
  open_.Edits.push_back({static_cast<uint16_t>(col), static_cast<uint16_t>(row), before});
  before = after;
}

// The cells that differ when they are fewer than a picture's worth, else the whole picture as it
// was before the rewrite.
void ArtHistory::RecordRewrite() {
  const bool same_kind =
      UndoBuffer.Cols() == ArtBuffer.Cols() && UndoBuffer.Rows() == ArtBuffer.Rows() &&
      UndoBuffer.Encoding == ArtBuffer.Encoding &&
      UndoBuffer.ByteOrderMark == ArtBuffer.ByteOrderMark && UndoBuffer.Info == ArtBuffer.Info;
  if (same_kind) {
    const std::vector<TArtCell>& before = UndoBuffer.Cells();
    const std::vector<TArtCell>& after = ArtBuffer.Cells();
    size_t differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += before[i] != after[i];
    if (differing * sizeof(CellEdit) < after.size() * sizeof(TArtCell)) {
      for (int row = 0; row < ArtBuffer.Rows(); ++row) {
        for (int col = 0; col < ArtBuffer.Cols(); ++col) RecordCell(col, row);
      }
      return;
    }
  }
  open_.Picture = std::move(UndoBuffer);
  UndoBuffer = ArtBuffer;
}

void ArtHistory::EndStep() {
  if (whole_changed_) {
    RecordRewrite();
    whole_changed_ = false;
  }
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
    UndoBuffer[edit.Col][edit.Row] = edit.Cell;
    edit.Cell = now;
  };
  const auto swap_picture = [&] {
    if (!step.Picture) return;
    std::swap(ArtBuffer, *step.Picture);
    UndoBuffer = ArtBuffer;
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
