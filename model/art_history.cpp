// The undo history: cell edits recorded as the writers tell of them, played back in reverse.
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
  CopyArt(UndoBuffer, ArtBuffer);
  StartOpenStep();
}

void ArtHistory::StartOpenStep() {
  open_ = Step{};
  open_.EncodingBefore = UndoBuffer.Encoding;
  open_.MarkBefore = UndoBuffer.ByteOrderMark;
  whole_changed_ = false;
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
  open_.Edits.push_back({static_cast<uint16_t>(col), static_cast<uint16_t>(row), before, after});
  before = after;
}

void ArtHistory::EndStep() {
  if (whole_changed_) {
    for (int col = 0; col < ArtCols; ++col) {
      for (int row = 0; row < ArtRows; ++row) RecordCell(col, row);
    }
  }
  open_.EncodingAfter = UndoBuffer.Encoding = ArtBuffer.Encoding;
  open_.MarkAfter = UndoBuffer.ByteOrderMark = ArtBuffer.ByteOrderMark;
  if (open_.Empty()) {
    StartOpenStep();
    return;
  }
  for (const Step& step : redo_) bytes_ -= step.Bytes();
  redo_.clear();
  open_.Edits.shrink_to_fit();
  bytes_ += open_.Bytes();
  undo_.push_back(std::move(open_));
  Trim();
  StartOpenStep();
}

void ArtHistory::Trim() {
  while (undo_.size() > MaxSteps || (bytes_ > MaxBytes && undo_.size() > 1)) {
    bytes_ -= undo_.front().Bytes();
    undo_.pop_front();
  }
}

bool ArtHistory::CanUndo() const {
  return !undo_.empty() || !open_.Edits.empty() || whole_changed_ ||
         ArtBuffer.Encoding != open_.EncodingBefore;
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

void ArtHistory::Apply(const Step& step, Direction direction) {
  replaying_ = true;
  const bool back = direction == Direction::Back;
  const auto write = [](const CellEdit& edit, const TArtCell& cell) {
    SetCell(edit.Col, edit.Row, cell.Fore, cell.Back, cell.Ch);
    UndoBuffer[edit.Col][edit.Row] = cell;
  };
  // A cell changed twice in one step goes back through its first value, so the order counts.
  if (back) {
    for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit)
      write(*edit, edit->Before);
  } else {
    for (const CellEdit& edit : step.Edits) write(edit, edit.After);
  }
  const TextEncoding encoding = back ? step.EncodingBefore : step.EncodingAfter;
  const bool mark = back ? step.MarkBefore : step.MarkAfter;
  if (ArtBuffer.Encoding != encoding || ArtBuffer.ByteOrderMark != mark) {
    ArtBuffer.Encoding = UndoBuffer.Encoding = encoding;
    ArtBuffer.ByteOrderMark = UndoBuffer.ByteOrderMark = mark;
    ArtRewritten();
  }
  replaying_ = false;
  StartOpenStep();
}

}  // namespace vantile
