// The canvas's cursor, view and input rules, and the editing operations bound to them.
#include "editor/canvas_model.h"

#include <utility>

#include "platform/grid_navigation.h"

namespace vantile {

CanvasModel::CanvasModel(EditorWindow& window) : window_(window) { AddArtListener(*this); }

CanvasModel::~CanvasModel() { RemoveArtListener(*this); }

void CanvasModel::Notify() {
  if (notified_) return;
  notified_ = true;
  if (listener_) listener_->RedrawNeeded();
}

void CanvasModel::Redraw(CellPos cell) {
  redraw_.Add(cell);
  Notify();
}

void CanvasModel::RedrawEverything() {
  redraw_.AddEverything();
  Notify();
}

void CanvasModel::SetViewportSize(int width, int height) {
  view_.SetViewportSize(width, height);
  RedrawEverything();
}

void CanvasModel::ScrollTo(int left_col, int top_row) { SetView(left_col, top_row); }

void CanvasModel::SetView(int left_col, int top_row) {
  if (view_.ScrollTo(left_col, top_row)) RedrawEverything();
}

void CanvasModel::MoveCursor(CellPos cell) {
  if (cell == cursor_) return;
  Redraw(cursor_);
  cursor_ = cell;
  Redraw(cursor_);
}

void CanvasModel::ShowFully(CellPos cell) {
  if (view_.ShowFully(cell)) RedrawEverything();
}

void CanvasModel::FocusChanged(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  Redraw(cursor_);  // the focus rectangle comes or goes
}

void CanvasModel::PointerPressed(MouseButton button, ShiftState shift, int x, int y) {
  FocusChanged(true);
  if (button == MouseButton::Left) {
    holds_pointer_ = true;
    pointer_x_ = x;
    pointer_y_ = y;
    // The second press of a double click leaves the cursor where the first one put it.
    if (!shift.Double) {
      if (const auto cell = CellAt(x, y)) {
        MoveCursor(*cell);
        ShowFully(*cell);
        following_ = true;
      }
    }
  }
  dg1MouseDown(button, shift, x, y);
}

void CanvasModel::PointerMoved(ShiftState shift, int x, int y) {
  if (following_) {
    pointer_x_ = x;
    pointer_y_ = y;
    const auto cell = CellAt(x, y);
    // The cursor follows onto cells up to one beyond the last column and row shown whole; past
    // that, the timed auto-scroll moves it one cell at a time.
    if (cell && *cell != cursor_ && cell->Col <= LeftCol() + FullyVisibleCols() &&
        cell->Row <= TopRow() + FullyVisibleRows()) {
      MoveCursor(*cell);
      ShowFully(*cell);
    }
  }
  dg1MouseMove(shift, x, y);
}

void CanvasModel::PointerReleased(MouseButton button, ShiftState shift, int x, int y) {
  if (button == MouseButton::Left) {
    holds_pointer_ = false;
    following_ = false;
  }
  dg1MouseUp(button, shift, x, y);
}

bool CanvasModel::AutoScrolling() const {
  return following_ && (view_.BeyondX(pointer_x_) != 0 || view_.BeyondY(pointer_y_) != 0);
}

void CanvasModel::AutoScrollTick() {
  if (!AutoScrolling()) return;
  const CellPos next = view_.Clamp(
      {cursor_.Col + view_.BeyondX(pointer_x_), cursor_.Row + view_.BeyondY(pointer_y_)});
  // The timed move paints nothing: only pointer movements paint.
  MoveCursor(next);
  ShowFully(next);
}

KeyOutcome CanvasModel::KeyPressed(Key key, ShiftState shift, std::optional<uint8_t> ch) {
  if (key == Key::Tab) return shift.Shift ? KeyOutcome::FocusPrevious : KeyOutcome::FocusNext;

  const GridMove move = NavigationMove(key, shift, cursor_, view_);
  SetView(move.LeftCol, move.TopRow);
  if (move.Cell != cursor_) {
    MoveCursor(move.Cell);
    ShowFully(move.Cell);
  }
  if (ch) dg1KeyPress(*ch);
  return KeyOutcome::Handled;
}

void CanvasModel::dg1MouseDown(MouseButton button, ShiftState, int, int) {
  if (button != MouseButton::Left) return;
  CopyArt(UndoBuffer, ArtBuffer);
  SetUndo(true);
  painting_ = true;
}

void CanvasModel::dg1MouseMove(ShiftState, int x, int y) {
  if (!painting_) return;
  const auto cell = CellAt(x, y);
  if (!cell) return;
  // A stroke recolours cells and keeps their characters.
  SetCell(cell->Col, cell->Row, window_.ForegroundIndex(), window_.BackgroundIndex(),
          ArtBuffer[cell->Col][cell->Row].Ch);
}

void CanvasModel::dg1MouseUp(MouseButton, ShiftState, int, int) { painting_ = false; }

void CanvasModel::dg1KeyPress(uint8_t key) {
  auto [col, row] = cursor_;
  if (key == 8) {  // Backspace
    if (col > 0) --col;
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), ' ');
  } else if (key == 13) {  // Enter
    col = RowIndent(row);
    ++row;
  } else {
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), key);
    ++col;
  }
  // Typing may take the cursor to column 80 or row 50, off the picture; the view stays.
  MoveCursor({col, row});
}

void CanvasModel::pbUndoClick() {
  CopyArt(ArtBuffer, UndoBuffer);
  SetUndo(false);
}

void CanvasModel::pbNewClick() {
  const uint8_t fore = window_.ForegroundIndex();
  const uint8_t back = window_.BackgroundIndex();
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) SetCell(col, row, fore, back, ' ');
  }
  HideCursor();
  SetUndo(false);
  window_.ClearFileName();
}

void CanvasModel::HideCursor() { MoveCursor(HiddenCursor); }

void CanvasModel::SetUndo(bool enabled) {
  undo_enabled_ = enabled;
  window_.SetUndoEnabled(enabled);
}

ChangedCells CanvasModel::PendingRedraw() const {
  ChangedCells all = redraw_;
  all.Add(PendingArtChanges());
  return all;
}

ChangedCells CanvasModel::TakeRedraw() {
  ChangedCells all = std::exchange(redraw_, ChangedCells{});
  all.Add(TakeArtChanges());
  notified_ = false;
  return all;
}

}  // namespace vantile
