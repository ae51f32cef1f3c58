// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the picture, step by step. The history listens to the picture's writers and
// keeps, for each step, the cells it changed, each as it was before the write, so a thousand small
// steps of a large picture stay small and the picture is not kept twice between steps; a step that
// rewrote most of the picture (a load, Start New, a new size) keeps the whole picture as it found
// it instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "model/art_changes.h"

namespace vantile {

// One history at a time: a step that rewrites the whole picture takes its snapshot in UndoBuffer
// when the rewrite begins, and gives it back once the step ends.
class ArtHistory : private ArtListener {
 public:
  // The oldest steps go beyond this many, or once the steps take more memory than MaxBytes (the
  // newest step always stays).
  static constexpr size_t MaxSteps = 1000;
  static constexpr size_t MaxBytes = size_t{64} << 20;

  // Starts from the picture as it is now, with nothing to undo.
  ArtHistory();
  ~ArtHistory() override;
  ArtHistory(const ArtHistory&) = delete;
  ArtHistory& operator=(const ArtHistory&) = delete;

  // Forgets every step: the picture as it is now is where undo stops.
  void Clear();

  // Ends the step under way: what changed since the last end becomes the newest step to undo, and
  // the steps to redo go. A step that changed nothing is no step.
  void EndStep();

  // Whether Undo has a step to take back, the one under way included.
  bool CanUndo() const;
  bool CanRedo() const;
  // Ends the step under way, then takes back the newest step, or does it again; false when there
  // was none.
  bool Undo();
  bool Redo();

  // The steps kept, and their memory.
  size_t UndoSteps() const { return undo_.size(); }
  size_t RedoSteps() const { return redo_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  // Undo and Redo swap a step's values with the picture's, so each holds the other side: what
  // the step replaced while it is done, what it made while it is undone.
  struct CellEdit {
    uint16_t Col;
    uint16_t Row;
    TArtCell Cell;
  };
  struct Step {
    std::vector<CellEdit> Edits;  // in the order they were made
    // For a step that rewrote the picture: the whole picture as the rewrite found it.
    std::optional<TArtPicture> Picture;

    bool Empty() const { return Edits.empty() && !Picture; }
    size_t Bytes() const {
      return sizeof(Step) + Edits.capacity() * sizeof(CellEdit) +
             (Picture ? Picture->Cells().capacity() * sizeof(TArtCell) : 0);
    }
  };
  enum class Direction { Back, Forward };

  void CellWriting(CellPos cell, const TArtCell& value) override;
  void EverythingWriting() override;
  void EverythingChanged() override;
  void RecordRewrite();
  void DropSnapshot();
  void Apply(Step& step, Direction direction);
  void Trim();

  Step open_;  // the step under way
  // UndoBuffer holds the picture as the open step's first rewrite found it; from then on the step
  // compares the whole picture once it ends.
  bool snapshot_ = false;
  bool whole_changed_ = false;  // a writer rewrote the whole picture during the open step
  bool unrecorded_ = false;     // ... without telling the history before it began
  bool replaying_ = false;      // Undo and Redo write the picture themselves
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  size_t bytes_ = 0;
};

}  // namespace vantile
