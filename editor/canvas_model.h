// SPDX-License-Identifier: GPL-3.0-or-later
// The picture canvas without a window: its cursor, its view, its marked rectangle, its input rules,
// and the editing operations (typing, undo and redo, fill, Start New, Hide Cursor); the left button
// goes to the active drawing tool (editor/tools). The canvas widget turns events into these calls;
// when there is something to draw the model tells it, and it draws what TakeRedraw names as
// CellShown says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/canvas_steps.h"
#include "editor/character_sets.h"
#include "editor/clip_turns.h"
#include "editor/clipboard_cells.h"
#include "editor/editor_window.h"
#include "editor/recovery_copy.h"
#include "editor/tools/tool.h"
#include "editor/tools/tool_host.h"
#include "editor/tools/tool_table.h"
#include "model/art_changes.h"
#include "model/art_history.h"
#include "model/save_region.h"
#include "platform/cell_viewport.h"
#include "platform/grid_input.h"

namespace vantile {

// Where HideCursor puts the cursor: off the largest picture, so that no cell shows it.
inline constexpr CellPos HiddenCursor{MaxArtCols + 200, MaxArtRows + 100};

// What Alt with a digit of 1 to 8 types: the full, upper half, lower half, left half and right half
// blocks, then the light, medium and dark shades. Other digits type nothing.
std::optional<char32_t> AltDigitCharacter(int digit);

// The commands of the canvas menu, in its order. Count is no command but their number: a new
// command goes before it.
enum class EditCommand {
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Fill,
  MarkAll,
  ClearMark,
  PictureSize,
  PictureInfo,
  MoreColors,
  RestoreLast,
  ZoomIn,
  ZoomOut,
  // Shows the Tools window again after it was closed.
  Tools,
  // The marked rectangle's own: blank it as Cut does without the clipboard, paste with the
  // clip's background transparent, mirror it, turn it.
  Delete,
  Stamp,
  FlipColumns,
  FlipRows,
  Turn,
  // Writes the picture or its region as a PNG image or an HTML page.
  Export,
  // Shows the Characters window.
  Characters,
  // The character and colours of the cell under the pointer (or the right-clicked one) current.
  PickUp,
  Count
};
inline constexpr size_t EditCommandCount = static_cast<size_t>(EditCommand::Count);

// The keys of the commands while the canvas has the focus, the common-user-access ones (Ctrl+Z
// and Ctrl+Y type their control codes): Alt+Backspace Undo, Shift+Alt+Backspace Redo,
// Shift+Delete Cut, Ctrl+Insert Copy, Shift+Insert Paste; and Delete, Ctrl+Shift+Insert Stamp.
std::optional<EditCommand> CommandForKey(Key key, ShiftState shift);

// The commands of Alt+Shift with a letter: X flips the marked rectangle left to right, Y top to
// bottom, T turns it. Not with Ctrl, which is AltGr on Windows.
std::optional<EditCommand> CommandForLetter(char32_t letter, ShiftState shift);

// What Alt with a letter chooses while the canvas has the focus (with Shift too for the filled
// shapes; not with Ctrl, which is AltGr on Windows): a tool, or a mode to turn on or off. Other
// Alt letters type nothing.
std::optional<ToolChoice> ToolChoiceForKey(char32_t letter, ShiftState shift);

// Alt+C (the Characters window) and Alt+I (pick-up), without Shift or Ctrl; Qt gives the letter
// as its capital.
std::optional<EditCommand> CharacterCommandForKey(char32_t letter, ShiftState shift);

// Told when the canvas has something new to draw; the default does nothing.
class CanvasListener {
 public:
  virtual ~CanvasListener() = default;
  virtual void RedrawNeeded() {}
};

// Told when the tool or the tools' options change, for the window that shows them; the default
// does nothing.
class ToolsListener {
 public:
  virtual ~ToolsListener() = default;
  virtual void ToolsChanged() {}
};

// Told when the current character, the F-keys' sets or the chosen set change, for the windows that
// show and keep them; the default does nothing.
class CharactersListener {
 public:
  virtual ~CharactersListener() = default;
  virtual void CharactersChanged() {}
};

// Listens to the picture for as long as it lives.
class CanvasModel : public CanvasSteps, private ArtListener, private ToolHost {
 public:
  explicit CanvasModel(EditorWindow& window);
  ~CanvasModel() override;
  CanvasModel(const CanvasModel&) = delete;
  CanvasModel& operator=(const CanvasModel&) = delete;

  // The one listener, told once when the first change after TakeRedraw comes.
  void SetListener(CanvasListener* listener) { listener_ = listener; }
  void SetToolsListener(ToolsListener* listener) { tools_listener_ = listener; }
  // Listeners of the current character and the sets: the window that shows them, and the one
  // that keeps them in the settings. Each stays until removed.
  void AddCharactersListener(CharactersListener& listener);
  void RemoveCharactersListener(CharactersListener& listener);

  // --- geometry ---

  // Size of the cell area in pixels of 8 x 16 cells, whatever the zoom; sets how much of the
  // picture the view shows.
  void SetViewportSize(int width, int height);
  const CellViewport& View() const { return view_; }
  int LeftCol() const { return view_.LeftCol(); }
  int TopRow() const { return view_.TopRow(); }
  int FullyVisibleCols() const { return view_.FullyVisibleCols(); }
  int FullyVisibleRows() const { return view_.FullyVisibleRows(); }
  int MaxLeftCol() const { return view_.MaxLeftCol(); }
  int MaxTopRow() const { return view_.MaxTopRow(); }

  // Scroll bars: the view moves, clamped so that it never scrolls beyond the picture.
  void ScrollTo(int left_col, int top_row);

  // Draws each cell at zoom times its pixels (MinZoom to MaxZoom), the middle of the view kept;
  // pointer positions stay in pixels of 8 x 16 cells, so every tool follows.
  void SetZoom(int zoom);
  int Zoom() const { return view_.Zoom(); }

  std::optional<CellPos> CellAt(int x, int y) const { return view_.CellAt(x, y); }
  // The cell under a pointer position and which half of it the position is in.
  std::optional<PointerCell> PointerAt(int x, int y) const;

  // --- state ---

  // The picture the canvas edits.
  const TArtPicture& Picture() const override;

  CellPos Cursor() const { return cursor_; }
  // Whether the tool holds a press.
  bool Painting() const { return painting_; }
  bool UndoEnabled() const { return undo_enabled_; }
  bool RedoEnabled() const { return history_.CanRedo(); }
  // The marked rectangle: what a right-button drag (or Select All) marked, inside the picture. The
  // clipboard's commands work on it; it is no region of Save As or Play.
  const std::optional<TGridRect>& Marked() const { return marked_; }
  bool Focused() const { return focused_; }
  // Whether the canvas holds the pointer (from a left press to its release).
  bool HoldsPointer() const { return holds_pointer_; }

  // --- input: the canvas's own rules, then the handler of the same event ---

  void PointerPressed(MouseButton button, ShiftState shift, int x, int y);
  void PointerMoved(ShiftState shift, int x, int y);
  void PointerReleased(MouseButton button, ShiftState shift, int x, int y);

  // True while a drag (left, right to select, or moving the marked cells) runs past an edge of the
  // cell area: the widget then calls AutoScrollTick every 60 ms.
  bool AutoScrolling() const;
  void AutoScrollTick();

  // A key press; ch is the character it produces, if any (control characters included), as a
  // Unicode code point.
  KeyOutcome KeyPressed(Key key, ShiftState shift, std::optional<char32_t> ch);

  void FocusChanged(bool focused);

  // True once after a right click without a drag: the widget then opens the canvas menu. The
  // cell under that click is MenuCell (none outside the picture).
  bool TakeMenuRequest() { return std::exchange(menu_requested_, false); }
  std::optional<CellPos> MenuCell() const { return menu_cell_; }

  // --- the left button's tool ---

  // The tool that the left button's presses go to (always one: the brush at first), and the id it
  // is known by, none for a tool of no table. A press under way ends first: the old tool is told
  // to cancel it, and its step ends.
  void SetTool(std::unique_ptr<Tool> tool, std::string_view id = {});
  // The tool of the table with that id; an id the table lacks changes nothing.
  void ChooseTool(std::string_view id);
  const std::string& ToolId() const { return tool_id_; }

  // How the tools paint. A change ends a press under way, as another tool does.
  const ToolOptions& Options() const override { return options_; }
  void SetOptions(const ToolOptions& options);
  // Chooses the tool, or turns the option over.
  void Choose(const ToolChoice& choice);
  // Where the mirrors' axes lie while they are on, in cells from the picture's left and top edge:
  // between two columns or rows, or through the middle of one.
  std::optional<double> MirrorColumnAxis() const;
  std::optional<double> MirrorRowAxis() const;
  // What the brush paints with its character on: the character typed last, control codes aside;
  // a space at first.
  char32_t BrushCharacter() const override { return brush_character_; }

  // --- the current character and the F-keys' sets ---

  // Makes ch the current character, what the brush paints; a control code changes nothing.
  void SetCurrentCharacter(char32_t ch);
  // Pick-up: the character under the pointer becomes current (a control code aside) and its two
  // colours the picked ones. False, and nothing changes, where no cell is.
  bool PickUp(int x, int y);
  bool PickUpAt(CellPos cell);
  const vantile::CharacterSets& Sets() const { return sets_; }
  // The set F1 to F10 type, 0 to CharacterSetCount - 1.
  int CurrentSet() const { return current_set_; }
  void SetSets(const vantile::CharacterSets& sets, int current);
  void ChooseSet(int set);
  // Puts ch at a key of a set, as a drop from the picker; a character no set holds changes nothing.
  void SetSetCharacter(int set, int key, char32_t ch);
  // What F1 to F10 do: the current set's character at key (0 to 9) typed at the cursor, as a key
  // that types it.
  void TypeSetCharacter(int key);
  // What F1 to F10 and a double click in the picker type: ch at the cursor as a typed key (Alt+1
  // to Alt+8 among them) types it, the picture turned UTF-8 first where its bytes cannot hold it.
  void TypeCharacter(char32_t ch) { dg1KeyPress(ch); }

  // --- the editing operations ---

  // The left button's press, moves and release go to the tool, as one step of undo; in half-block
  // mode so does a right drag, which paints the background colour.
  void dg1MouseDown(MouseButton button, ShiftState shift, int x, int y);
  void dg1MouseMove(ShiftState shift, int x, int y);
  void dg1MouseUp(MouseButton button, ShiftState shift, int x, int y);
  // Types key at the cursor. In a Bytes picture a character of Windows-1252 stores its byte, and
  // any other turns the picture into UTF-8 first (MakeUtf8); in a Utf8 picture every character
  // stores its code point. A value that is no Unicode scalar value types nothing.
  void dg1KeyPress(char32_t key);
  // Takes back the newest step of the picture: a stroke, a run of typing, a fill, a paste, a cut,
  // Start New or a load. Redo does it again, until a new change is made.
  void pbUndoClick();
  void Redo();
  void pbNewClick();
  void HideCursor() override;
  // The fill tool's area at cell (FillArea), as one step; no step where it changes nothing.
  void Fill(CellPos cell);
  void MarkAll();
  void ClearMark();
  // The marked cells, for the clipboard; an empty clip without a marked rectangle.
  ArtClip CopyMarked() const;
  // Blanks the marked cells in the picked colours, as one step: Delete, and Cut after its copy.
  void CutMarked();
  // Places clip, as one step, with its top-left at `at` (the menu's cell), else at the cursor,
  // else (the cursor hidden) at the marked rectangle's corner, else at the picture's; the part
  // inside the picture becomes marked, so that a drag moves it on. A stamp (Transparent) leaves
  // the picture's cells where the clip is a space on its most common background.
  void Paste(const ArtClip& clip, std::optional<CellPos> at = std::nullopt,
             PasteMode mode = PasteMode::Opaque);
  // The marked rectangle mirrored in place, its characters facing the other way, as one step.
  void FlipMarked(Mirroring mirrored);
  // The marked rectangle turned a quarter clockwise about its top-left corner, as one step: what
  // it no longer covers is blanked in the picked colours, and the turned cells become marked.
  // Where they would run past the picture's right or bottom edge they move back inside it.
  void TurnMarked();
  // The marked cells moved by a number of columns and rows, as one step: what they leave is
  // blanked in the picked colours. The rectangle stays whole inside the picture: a move past an
  // edge stops there. False when nothing moved.
  bool MoveMarked(int cols, int rows);
  // Whether a left drag is moving the marked cells: it began inside the marked rectangle.
  bool MovingMarked() const { return drag_.has_value(); }

  // Start New's size.
  void SetNewPictureSize(ArtSize size) { new_size_ = size; }
  ArtSize NewPictureSize() const { return new_size_; }
  // Gives the picture another size, as one step (cells outside go, new ones are blank), and makes
  // it Start New's size too.
  void SetPictureSize(ArtSize size);
  // The picture's title, author, group and comments, which ANSI art saves carry. Setting them is
  // no step of undo: they say who made the picture, not what it shows.
  const vantile::PictureInfo& Info() const { return Picture().Info; }
  void SetInfo(const vantile::PictureInfo& info);

  // A change made outside the canvas (a load) as one step of undo.
  void AsOneStep(const std::function<void()>& change) override;
  void WholePictureSaved() override;
  // What the picture holds now is where Undo stops, as after start-up.
  void ForgetHistory();

  // --- the recovery copy ---

  // The copy that Start New and a save of the whole picture drop, and that Restore last picture
  // reads; none until the start-up has made it.
  void UseRecoveryCopy(RecoveryCopy* copy) { recovery_ = copy; }
  // Whether the copy holds the picture an earlier run left, which this run has not replaced.
  bool CanRestoreLastPicture() const { return recovery_ && recovery_->HoldsEarlierPicture(); }
  // That picture, as one step; false when it could not be read.
  bool RestoreLastPicture();
  // The picture becomes a copy of picture, as one step of undo.
  void ReplacePicture(const TArtPicture& picture);

  // --- drawing ---

  ArtSize PictureSize() const { return {Picture().Cols(), Picture().Rows()}; }
  // What a cell of the picture shows: the tool's overlay, else the picture's cell.
  ShownCell CellShown(CellPos cell) const;
  // Asks for the whole canvas, as after a change of how cells are drawn.
  void RedrawEverything();
  // What to draw: the picture's changes and the canvas's own (cursor, focus, view).
  ChangedCells PendingRedraw() const;
  // Valid until the next TakeRedraw.
  const ChangedCells& TakeRedraw();

 private:
  void MoveCursor(CellPos cell);
  void ShowFully(CellPos cell);
  void SetView(int left_col, int top_row);
  // Ends the step under way (a stroke or a run of typing): what comes next is a step of its own.
  void EndStep();
  void UpdateUndo();
  void SetMarked(std::optional<TGridRect> marked);
  void RedrawFrame(const TGridRect& rect);
  CellPos NearestCell(int x, int y) const;
  void MarkTo(CellPos cell);
  // The marked cells replaced by cells, as one step: the marked rectangle blanked in the picked
  // colours, cells written with their top-left at `at`, the part written marked.
  void ReplaceMarked(const ArtClip& cells, CellPos at);
  // The moved cells' drag: where they show, and its end.
  void DragMarked(CellPos cell);
  void EndDrag(bool keep);
  void RedrawRect(const TGridRect& rect);
  void CellChanged(CellPos) override { Notify(); }
  void EverythingChanged() override;
  PickedColors Colors() const override;
  void WriteCell(CellPos cell, const TArtCell& value) override;
  void MakePictureUtf8() override;
  void OverlayChanged(CellPos cell) override { Redraw(cell); }
  // The tool's press begins: a left press, or a right drag in half-block mode.
  void StartPress(std::optional<PointerCell> pointer, MouseButton button, ShiftState shift);
  // Ends a press under way without its result, and its step.
  void EndPress();
  void ToolsChanged();
  void CharactersChanged();
  // Tells the tool to cancel its press; true, and the press no longer goes to it, when it did.
  bool CancelPress();
  // The view and the marked rectangle follow a picture that took another size.
  void FollowPictureSize();
  void Notify();
  void Redraw(CellPos cell);

  EditorWindow& window_;
  RecoveryCopy* recovery_ = nullptr;
  CellViewport view_;
  CellPos cursor_{0, 0};
  std::unique_ptr<Tool> tool_;
  std::string tool_id_;
  ToolOptions options_;
  char32_t brush_character_ = U' ';
  bool painting_ = false;
  ArtSize new_size_;  // Start New's
  ArtHistory history_;
  bool undo_enabled_ = false;
  bool typing_ = false;  // a run of typing is under way: one step until another action
  std::optional<TGridRect> marked_;
  // A left drag that moves the marked cells: the cells lifted, the rectangle they came from, the
  // cell pressed and how far they have moved. The picture keeps them until the release.
  struct MarkedDrag {
    ArtClip Cells;
    TGridRect From;
    CellPos Pressed;
    CellPos By{0, 0};
  };
  std::optional<MarkedDrag> drag_;
  std::optional<CellPos> right_anchor_;  // where the right button went down
  std::optional<PointerCell> right_pointer_;
  bool right_dragging_ = false;
  bool right_painting_ = false;  // the right drag went to the tool, in half-block mode
  bool menu_requested_ = false;
  std::optional<CellPos> menu_cell_;
  bool focused_ = false;
  bool holds_pointer_ = false;
  bool following_ = false;  // rule 2: the cursor follows a left drag
  int pointer_x_ = 0;
  int pointer_y_ = 0;
  ChangedCells redraw_;
  ChangedCells taken_;  // what the last TakeRedraw took
  CanvasListener* listener_ = nullptr;
  ToolsListener* tools_listener_ = nullptr;
  std::vector<CharactersListener*> characters_listeners_;
  vantile::CharacterSets sets_{};
  int current_set_ = 0;
  bool notified_ = false;  // the listener was told and the changes are not taken yet
};

}  // namespace vantile
