// The picture canvas without a window: its cursor, its view, its input rules, and the editing
// operations (strokes, typing, undo, Start New, Hide Cursor). The canvas widget turns events into
// these calls and draws what RedrawList names.
#pragma once

#include <cstdint>
#include <optional>

#include "editor/editor_window.h"
#include "editor/grid_view.h"
#include "editor/redraw_list.h"

namespace vantile {

// Where HideCursor puts the cursor: off the picture, so that no cell shows it.
inline constexpr CellPos HiddenCursor{200, 100};

enum class MouseButton { Left, Right, Middle };

struct ShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Double = false;  // the second press of a double click
};

// The keys that the canvas's key rules tell apart; every other key is Other.
enum class Key { Left, Right, Up, Down, Home, End, PageUp, PageDown, Tab, Other };

enum class KeyOutcome { Handled, FocusNext, FocusPrevious };

class CanvasModel {
 public:
  explicit CanvasModel(EditorWindow& window) : window_(window) {}

  // --- geometry ---

  // Size of the cell area in pixels of 8 x 16 cells; sets how much of the picture the view shows.
  void SetViewportSize(int width, int height);
  const GridView& View() const { return view_; }
  int LeftCol() const { return view_.LeftCol(); }
  int TopRow() const { return view_.TopRow(); }
  int FullyVisibleCols() const { return view_.FullyVisibleCols(); }
  int FullyVisibleRows() const { return view_.FullyVisibleRows(); }
  int MaxLeftCol() const { return view_.MaxLeftCol(); }
  int MaxTopRow() const { return view_.MaxTopRow(); }

  // Scroll bars: the view moves, clamped so that it never scrolls beyond the picture.
  void ScrollTo(int left_col, int top_row);

  std::optional<CellPos> CellAt(int x, int y) const { return view_.CellAt(x, y); }

  // --- state ---

  CellPos Cursor() const { return cursor_; }
  bool Painting() const { return painting_; }
  bool UndoEnabled() const { return undo_enabled_; }
  bool Focused() const { return focused_; }
  // Whether the canvas holds the pointer (from a left press to its release).
  bool HoldsPointer() const { return holds_pointer_; }

  // --- input: the canvas's own rules, then the handler of the same event ---

  void PointerPressed(MouseButton button, ShiftState shift, int x, int y);
  void PointerMoved(ShiftState shift, int x, int y);
  void PointerReleased(MouseButton button, ShiftState shift, int x, int y);

  // True while a drag runs past an edge of the cell area: the widget then calls AutoScrollTick
  // every 60 ms.
  bool AutoScrolling() const;
  void AutoScrollTick();

  // A key press; ch is the character it produces, if any (control characters included).
  KeyOutcome KeyPressed(Key key, ShiftState shift, std::optional<uint8_t> ch);

  void FocusChanged(bool focused);

  // --- the editing operations ---

  void dg1MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void dg1MouseMove(ShiftState shift, int x, int y);
  void dg1MouseUp(MouseButton button, ShiftState shift, int x, int y);
  void dg1KeyPress(uint8_t key);
  void pbUndoClick();
  void pbNewClick();
  void HideCursor();

  // --- drawing ---

  // Asks for the whole canvas, as after loading a picture or changing the grid setting.
  void RedrawEverything() { redraw_.AddEverything(); }
  const RedrawList& PendingRedraw() const { return redraw_; }
  RedrawList TakeRedraw();

 private:
  void MoveCursor(CellPos cell);
  void ShowFully(CellPos cell);
  void SetView(int left_col, int top_row);
  void SetUndo(bool enabled);

  EditorWindow& window_;
  GridView view_;
  CellPos cursor_{0, 0};
  bool painting_ = false;
  bool undo_enabled_ = false;
  bool focused_ = false;
  bool holds_pointer_ = false;
  bool following_ = false;  // rule 2: the cursor follows a left drag
  int pointer_x_ = 0;
  int pointer_y_ = 0;
  RedrawList redraw_;
};

}  // namespace vantile
