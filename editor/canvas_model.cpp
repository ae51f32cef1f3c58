// The canvas's cursor, view and input rules, and the editing operations bound to them.
#include "editor/canvas_model.h"

#include <algorithm>
#include <utility>

namespace vantile {
namespace {

CellPos LimitToPicture(CellPos cell) {
  return {std::clamp(cell.Col, 0, ArtCols - 1), std::clamp(cell.Row, 0, ArtRows - 1)};
}

}  // namespace

void CanvasModel::SetViewportSize(int width, int height) {
  view_.SetViewportSize(width, height);
  redraw_.AddEverything();
}

void CanvasModel::ScrollTo(int left_col, int top_row) { SetView(left_col, top_row); }

void CanvasModel::SetView(int left_col, int top_row) {
  if (view_.ScrollTo(left_col, top_row)) redraw_.AddEverything();
}

void CanvasModel::MoveCursor(CellPos cell) {
  if (cell == cursor_) return;
  redraw_.Add(cursor_);
  cursor_ = cell;
  redraw_.Add(cursor_);
}

void CanvasModel::ShowFully(CellPos cell) {
  if (view_.ShowFully(cell)) redraw_.AddEverything();
}

void CanvasModel::FocusChanged(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  redraw_.Add(cursor_);  // the focus rectangle comes or goes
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
  const CellPos next = LimitToPicture(
      {cursor_.Col + view_.BeyondX(pointer_x_), cursor_.Row + view_.BeyondY(pointer_y_)});
  // The timed move paints nothing: only pointer movements paint.
  MoveCursor(next);
  ShowFully(next);
}

KeyOutcome CanvasModel::KeyPressed(Key key, ShiftState shift, std::optional<uint8_t> ch) {
  if (key == Key::Tab) return shift.Shift ? KeyOutcome::FocusPrevious : KeyOutcome::FocusNext;

  CellPos next = cursor_;
  int left = LeftCol();
  int top = TopRow();
  const int page_cols = std::max(1, FullyVisibleCols() - 1);
  const int page_rows = std::max(1, FullyVisibleRows() - 1);
  switch (key) {
    case Key::Left:
      if (shift.Ctrl) {
        next.Col -= page_cols;
        left -= page_cols;
      } else {
        next.Col -= 1;
      }
      break;
    case Key::Right:
      if (shift.Ctrl) {
        next.Col += page_cols;
        left += page_cols;
      } else {
        next.Col += 1;
      }
      break;
    case Key::Up:
      if (shift.Ctrl)
        top -= 1;
      else
        next.Row -= 1;
      break;
    case Key::Down:
      if (shift.Ctrl)
        top += 1;
      else
        next.Row += 1;
      break;
    case Key::Home:
      next = shift.Ctrl ? CellPos{0, 0} : CellPos{0, next.Row};
      break;
    case Key::End:
      next = shift.Ctrl ? CellPos{ArtCols - 1, ArtRows - 1} : CellPos{ArtCols - 1, next.Row};
      break;
    case Key::PageUp:
      if (shift.Ctrl) {
        next.Row = TopRow();
      } else {
        next.Row -= page_rows;
        top -= page_rows;
      }
      break;
    case Key::PageDown:
      if (shift.Ctrl) {
        next.Row = TopRow() + FullyVisibleRows() - 1;
      } else {
        next.Row += page_rows;
        top += page_rows;
      }
      break;
    case Key::Tab:
    case Key::Other:
      break;
  }
  SetView(left, top);
  // Any key pulls a cursor that lies off the picture back to its nearest cell.
  next = LimitToPicture(next);
  if (next != cursor_) {
    MoveCursor(next);
    ShowFully(next);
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
  redraw_.Add(*cell);
}

void CanvasModel::dg1MouseUp(MouseButton, ShiftState, int, int) { painting_ = false; }

void CanvasModel::dg1KeyPress(uint8_t key) {
  auto [col, row] = cursor_;
  std::optional<CellPos> changed;
  if (key == 8) {  // Backspace
    if (col > 0) --col;
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), ' ');
    changed = CellPos{col, row};
  } else if (key == 13) {  // Enter
    col = RowIndent(row);
    ++row;
  } else {
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), key);
    changed = CellPos{col, row};
    ++col;
  }
  // Typing may take the cursor to column 80 or row 50, off the picture; the view stays.
  MoveCursor({col, row});
  if (changed) redraw_.Add(*changed);
}

void CanvasModel::pbUndoClick() {
  CopyArt(ArtBuffer, UndoBuffer);
  SetUndo(false);
  redraw_.AddEverything();
}

void CanvasModel::pbNewClick() {
  const uint8_t fore = window_.ForegroundIndex();
  const uint8_t back = window_.BackgroundIndex();
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) SetCell(col, row, fore, back, ' ');
  }
  redraw_.AddEverything();
  HideCursor();
  SetUndo(false);
  window_.ClearFileName();
}

void CanvasModel::HideCursor() { MoveCursor(HiddenCursor); }

void CanvasModel::SetUndo(bool enabled) {
  undo_enabled_ = enabled;
  window_.SetUndoEnabled(enabled);
}

RedrawList CanvasModel::TakeRedraw() { return std::exchange(redraw_, RedrawList{}); }

}  // namespace vantile
