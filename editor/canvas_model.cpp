// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's cursor, view and input rules, and the editing operations bound to them.
#include "editor/canvas_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "editor/tools/fill_tool.h"
#include "model/code_page.h"
#include "model/utf8.h"
#include "platform/grid_navigation.h"

namespace vantile {
namespace {

// What the cell stores for a typed character, converting the picture when its bytes cannot hold it.
char32_t StoredCharacter(char32_t typed) {
  if (ArtBuffer.Encoding == TextEncoding::Bytes) {
    if (const auto byte = CharToByte(typed)) return *byte;
    MakeUtf8(ArtBuffer);
  }
  return typed;
}

bool Inside(const TGridRect& rect, CellPos cell) {
  return cell.Col >= rect.Left && cell.Col <= rect.Right && cell.Row >= rect.Top &&
         cell.Row <= rect.Bottom;
}

TGridRect Shifted(const TGridRect& rect, CellPos by) {
  return {rect.Left + by.Col, rect.Top + by.Row, rect.Right + by.Col, rect.Bottom + by.Row};
}

// How far the marked rectangle may go towards by and stay whole inside a picture of size.
CellPos MoveInside(const TGridRect& rect, CellPos by, ArtSize size) {
  return {std::clamp(by.Col, -rect.Left, size.Cols - 1 - rect.Right),
          std::clamp(by.Row, -rect.Top, size.Rows - 1 - rect.Bottom)};
}

// The step of Alt with an arrow, which moves the marked cells.
std::optional<CellPos> ArrowStep(Key key) {
  switch (key) {
    case Key::Left:
      return CellPos{-1, 0};
    case Key::Right:
      return CellPos{1, 0};
    case Key::Up:
      return CellPos{0, -1};
    case Key::Down:
      return CellPos{0, 1};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<EditCommand> CommandForKey(Key key, ShiftState shift) {
  if (shift.Ctrl && shift.Alt) return std::nullopt;
  if (key == Key::Backspace && shift.Alt)
    return shift.Shift ? EditCommand::Redo : EditCommand::Undo;
  if (shift.Alt) return std::nullopt;
  if (key == Key::Delete && shift.Shift && !shift.Ctrl) return EditCommand::Cut;
  if (key == Key::Insert && shift.Ctrl && !shift.Shift) return EditCommand::Copy;
  if (key == Key::Insert && shift.Shift && !shift.Ctrl) return EditCommand::Paste;
  if (key == Key::Insert && shift.Shift && shift.Ctrl) return EditCommand::Stamp;
  if (key == Key::Delete && !shift.Shift && !shift.Ctrl) return EditCommand::Delete;
  return std::nullopt;
}

std::optional<EditCommand> CommandForLetter(char32_t letter, ShiftState shift) {
  if (!shift.Alt || !shift.Shift || shift.Ctrl) return std::nullopt;
  switch (letter) {
    case U'X':
    case U'x':
      return EditCommand::FlipColumns;
    case U'Y':
    case U'y':
      return EditCommand::FlipRows;
    case U'T':
    case U't':
      return EditCommand::Turn;
    default:
      return std::nullopt;
  }
}

std::optional<ToolChoice> ToolChoiceForKey(char32_t letter, ShiftState shift) {
  if (!shift.Alt || shift.Ctrl) return std::nullopt;
  if (letter >= U'a' && letter <= U'z') letter -= U'a' - U'A';
  if (letter < U'A' || letter > U'Z') return std::nullopt;
  return ChoiceForKey({static_cast<char>(letter), shift.Shift});
}

std::optional<EditCommand> CharacterCommandForKey(char32_t letter, ShiftState shift) {
  if (!shift.Alt || shift.Ctrl || shift.Shift) return std::nullopt;
  if (letter == U'C' || letter == U'c') return EditCommand::Characters;
  if (letter == U'I' || letter == U'i') return EditCommand::PickUp;
  return std::nullopt;
}

std::optional<char32_t> AltDigitCharacter(int digit) {
  constexpr std::array<char32_t, 8> Blocks{U'\u2588', U'\u2580', U'\u2584', U'\u258C',
                                           U'\u2590', U'\u2591', U'\u2592', U'\u2593'};
  if (digit < 1 || digit > 8) return std::nullopt;
  return Blocks[digit - 1];
}

CanvasModel::CanvasModel(EditorWindow& window)
    : window_(window),
      view_(ArtBuffer.Cols(), ArtBuffer.Rows()),
      tool_(MakeTool(FirstToolId)),
      tool_id_(FirstToolId),
      redraw_(ArtBuffer),
      taken_(ArtBuffer) {
  AddArtListener(*this);
}

CanvasModel::~CanvasModel() { RemoveArtListener(*this); }

const TArtPicture& CanvasModel::Picture() const { return ArtBuffer; }

void CanvasModel::SetInfo(const vantile::PictureInfo& info) { ArtBuffer.Info = info; }

void CanvasModel::EverythingChanged() {
  // A preview belongs to the picture it was made over, and so do the cells a drag lifted.
  drag_.reset();
  FollowPictureSize();
  if (painting_) CancelPress();
  Notify();
}

PickedColors CanvasModel::Colors() const {
  return {window_.ForegroundIndex(), window_.BackgroundIndex()};
}

void CanvasModel::WriteCell(CellPos cell, const TArtCell& value) {
  SetCell(cell.Col, cell.Row, value.Fore, value.Back, value.Ch);
}

void CanvasModel::MakePictureUtf8() { MakeUtf8(ArtBuffer); }

bool CanvasModel::CancelPress() {
  if (!tool_->Cancel(*this)) return false;
  painting_ = false;
  return true;
}

void CanvasModel::EndPress() {
  if (!painting_) return;
  tool_->Cancel(*this);
  painting_ = false;
  EndStep();
}

void CanvasModel::SetTool(std::unique_ptr<Tool> tool, std::string_view id) {
  EndPress();
  tool_ = std::move(tool);
  tool_id_ = id;
  ToolsChanged();
}

void CanvasModel::ChooseTool(std::string_view id) {
  if (id == tool_id_) return;
  if (auto tool = MakeTool(id)) SetTool(std::move(tool), id);
}

void CanvasModel::SetOptions(const ToolOptions& options) {
  if (options == options_) return;
  EndPress();
  // The view shows the mirror axes.
  if (options.MirrorColumns != options_.MirrorColumns ||
      options.MirrorRows != options_.MirrorRows) {
    RedrawEverything();
  }
  options_ = options;
  ToolsChanged();
}

void CanvasModel::Choose(const ToolChoice& choice) {
  if (const auto* id = std::get_if<std::string_view>(&choice)) {
    ChooseTool(*id);
    return;
  }
  const auto field = OptionField(std::get<ToolOption>(choice));
  ToolOptions options = options_;
  options.*field = !(options.*field);
  SetOptions(options);
}

std::optional<double> CanvasModel::MirrorColumnAxis() const {
  if (!options_.MirrorColumns) return std::nullopt;
  return ArtBuffer.Cols() / 2.0;
}

std::optional<double> CanvasModel::MirrorRowAxis() const {
  if (!options_.MirrorRows) return std::nullopt;
  return ArtBuffer.Rows() / 2.0;
}

void CanvasModel::ToolsChanged() {
  if (tools_listener_) tools_listener_->ToolsChanged();
}

ShownCell CanvasModel::CellShown(CellPos cell) const {
  if (drag_ && drag_->By != CellPos{0, 0}) {
    const TGridRect to = Shifted(drag_->From, drag_->By);
    if (Inside(to, cell)) {
      return {drag_->Cells.At(cell.Col - to.Left, cell.Row - to.Top), drag_->Cells.Encoding};
    }
    if (Inside(drag_->From, cell)) {
      return {{window_.ForegroundIndex(), window_.BackgroundIndex(), ' '}, ArtBuffer.Encoding};
    }
  }
  if (auto overlay = tool_->Overlay(*this, cell)) return *overlay;
  return {ArtBuffer[cell.Col][cell.Row], ArtBuffer.Encoding};
}

std::optional<PointerCell> CanvasModel::PointerAt(int x, int y) const {
  const auto cell = CellAt(x, y);
  if (!cell) return std::nullopt;
  return PointerCell{*cell, view_.InLowerHalf(y) ? CellHalf::Lower : CellHalf::Upper};
}

void CanvasModel::FollowPictureSize() {
  if (view_.Columns() == ArtBuffer.Cols() && view_.Rows() == ArtBuffer.Rows()) return;
  view_.SetGridSize(ArtBuffer.Cols(), ArtBuffer.Rows());
  if (marked_) {
    const TGridRect inside = ClipToPicture(*marked_, ArtBuffer.Cols(), ArtBuffer.Rows());
    marked_.reset();
    if (inside.Left <= inside.Right && inside.Top <= inside.Bottom) marked_ = inside;
  }
  redraw_.AddEverything();
}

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

void CanvasModel::SetZoom(int zoom) {
  if (view_.SetZoom(zoom)) RedrawEverything();
}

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
  if (!focused) EndStep();  // a run of typing ends when the focus goes to a button or a list
  if (focused == focused_) return;
  focused_ = focused;
  Redraw(cursor_);  // the focus rectangle comes or goes
}

void CanvasModel::PointerPressed(MouseButton button, ShiftState shift, int x, int y) {
  FocusChanged(true);
  if (button == MouseButton::Right) {
    right_anchor_ = CellAt(x, y);
    right_pointer_ = PointerAt(x, y);
    right_dragging_ = false;
    right_painting_ = false;
  }
  if (button == MouseButton::Left) {
    const auto pressed = CellAt(x, y);
    // A drag that starts inside the marked rectangle moves its cells; the tool has no part in it.
    if (marked_ && pressed && !shift.Double && Inside(*marked_, *pressed) && !painting_) {
      EndStep();
      holds_pointer_ = true;
      drag_ = MarkedDrag{CopyMarked(), *marked_, *pressed};
      return;
    }
    SetMarked(std::nullopt);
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
  if (drag_) {
    pointer_x_ = x;
    pointer_y_ = y;
    DragMarked(NearestCell(x, y));
    return;
  }
  if (right_anchor_ && options_.HalfBlock) {
    // A right drag paints from the pixel where it began, once it leaves that pixel.
    if (!right_dragging_ && !painting_ && right_pointer_ && PointerAt(x, y) != right_pointer_) {
      right_dragging_ = true;
      right_painting_ = true;
      StartPress(right_pointer_, MouseButton::Right, shift);
    }
  } else if (right_anchor_) {
    pointer_x_ = x;
    pointer_y_ = y;
    MarkTo(NearestCell(x, y));
  }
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
  if (button == MouseButton::Left && drag_) {
    holds_pointer_ = false;
    if (drag_->By != CellPos{0, 0}) {
      EndDrag(true);
      return;
    }
    // A click inside the marked rectangle is a click as anywhere else, that paints nothing.
    const CellPos clicked = drag_->Pressed;
    EndDrag(false);
    SetMarked(std::nullopt);
    MoveCursor(clicked);
    ShowFully(clicked);
    return;
  }
  if (button == MouseButton::Left) {
    holds_pointer_ = false;
    following_ = false;
  }
  if (button == MouseButton::Right) {
    // A right click without a drag opens the menu and keeps the marked rectangle.
    if (!right_dragging_) {
      menu_requested_ = true;
      menu_cell_ = CellAt(x, y);
    }
    right_anchor_.reset();
    right_dragging_ = false;
    right_painting_ = false;
  }
  dg1MouseUp(button, shift, x, y);
}

bool CanvasModel::AutoScrolling() const {
  return (following_ || (right_dragging_ && !right_painting_) || drag_) &&
         (view_.BeyondX(pointer_x_) != 0 || view_.BeyondY(pointer_y_) != 0);
}

void CanvasModel::AutoScrollTick() {
  if (!AutoScrolling()) return;
  if (right_dragging_ || drag_) {
    SetView(LeftCol() + view_.BeyondX(pointer_x_), TopRow() + view_.BeyondY(pointer_y_));
    if (drag_) {
      DragMarked(NearestCell(pointer_x_, pointer_y_));
    } else {
      MarkTo(NearestCell(pointer_x_, pointer_y_));
    }
    return;
  }
  const CellPos next = view_.Clamp(
      {cursor_.Col + view_.BeyondX(pointer_x_), cursor_.Row + view_.BeyondY(pointer_y_)});
  // The timed move paints nothing: only pointer movements paint.
  MoveCursor(next);
  ShowFully(next);
}

KeyOutcome CanvasModel::KeyPressed(Key key, ShiftState shift, std::optional<char32_t> ch) {
  if (key == Key::Tab) return shift.Shift ? KeyOutcome::FocusPrevious : KeyOutcome::FocusNext;
  // Escape takes back a tool's press that has something to take back; otherwise it types its
  // control code, as any key types its character.
  if (ch == U'\x1B' && painting_ && CancelPress()) return KeyOutcome::Handled;
  if (ch == U'\x1B' && drag_) {
    EndDrag(false);
    return KeyOutcome::Handled;
  }
  // Alt with an arrow moves the marked cells (Ctrl with one moves the view, as without a mark).
  if (const auto step = ArrowStep(key); step && shift.Alt && !shift.Ctrl && marked_) {
    if (!drag_ && MoveMarked(step->Col, step->Row)) {
      // The edge it moves towards stays in view.
      ShowFully({step->Col > 0 ? marked_->Right : marked_->Left,
                 step->Row > 0 ? marked_->Bottom : marked_->Top});
    }
    return KeyOutcome::Handled;
  }

  const GridMove move = NavigationMove(key, shift, cursor_, view_);
  // A key that moves the cursor or the view ends a run of typing; a modifier key alone does not.
  if (move.Cell != cursor_ || move.LeftCol != LeftCol() || move.TopRow != TopRow()) EndStep();
  SetView(move.LeftCol, move.TopRow);
  if (move.Cell != cursor_) {
    MoveCursor(move.Cell);
    ShowFully(move.Cell);
  }
  if (ch) dg1KeyPress(*ch);
  return KeyOutcome::Handled;
}

void CanvasModel::dg1MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (button != MouseButton::Left) return;
  StartPress(PointerAt(x, y), button, shift);
}

void CanvasModel::StartPress(std::optional<PointerCell> pointer, MouseButton button,
                             ShiftState shift) {
  EndStep();  // a press of the tool is a step of its own
  painting_ = true;
  tool_->Pressed(*this, pointer, button, shift);
  UpdateUndo();
}

void CanvasModel::dg1MouseMove(ShiftState shift, int x, int y) {
  if (!painting_) return;
  tool_->Moved(*this, PointerAt(x, y), shift);
  UpdateUndo();
}

void CanvasModel::dg1MouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (!painting_) return;
  painting_ = false;
  tool_->Released(*this, PointerAt(x, y), button, shift);
  EndStep();
}

void CanvasModel::dg1KeyPress(char32_t key) {
  if (!IsScalarValue(key)) return;
  if (!typing_) {
    EndStep();
    typing_ = true;
  }
  auto [col, row] = cursor_;
  if (key == 8) {  // Backspace
    if (col > 0) --col;
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), ' ');
  } else if (key == 13) {  // Enter
    col = RowIndent(row);
    ++row;
  } else {
    SetCell(col, row, window_.ForegroundIndex(), window_.BackgroundIndex(), StoredCharacter(key));
    // Control codes type as they come, but a brush that painted them would write colour codes
    // and line ends into the saved file.
    SetCurrentCharacter(key);
    ++col;
  }
  // Typing may take the cursor to column 80 or row 50, off the picture; the view stays.
  MoveCursor({col, row});
  UpdateUndo();
}

void CanvasModel::SetCurrentCharacter(char32_t ch) {
  if (ch < U' ' || ch == 0x7F || !IsScalarValue(ch) || ch == brush_character_) return;
  brush_character_ = ch;
  CharactersChanged();
}

bool CanvasModel::PickUp(int x, int y) {
  const auto cell = CellAt(x, y);
  return cell && PickUpAt(*cell);
}

bool CanvasModel::PickUpAt(CellPos cell) {
  if (!InsideGrid(cell, ArtBuffer.Cols(), ArtBuffer.Rows())) return false;
  const ShownCell shown = CellShown(cell);
  const char32_t ch = shown.Encoding == TextEncoding::Utf8
                          ? shown.Cell.Ch
                          : ByteToCodePoint(static_cast<uint8_t>(shown.Cell.Ch));
  SetCurrentCharacter(ch);
  window_.SetColors(shown.Cell.Fore, shown.Cell.Back);
  return true;
}

void CanvasModel::SetSets(const vantile::CharacterSets& sets, int current) {
  sets_ = sets;
  current_set_ = std::clamp(current, 0, CharacterSetCount - 1);
  CharactersChanged();
}

void CanvasModel::ChooseSet(int set) {
  if (set < 0 || set >= CharacterSetCount || set == current_set_) return;
  current_set_ = set;
  CharactersChanged();
}

void CanvasModel::SetSetCharacter(int set, int key, char32_t ch) {
  if (set < 0 || set >= CharacterSetCount || key < 0 || key >= CharacterSetSize) return;
  if (!CanBeInSet(ch)) return;
  char32_t& place = sets_[static_cast<size_t>(set)][static_cast<size_t>(key)];
  if (place == ch) return;
  place = ch;
  CharactersChanged();
}

void CanvasModel::TypeSetCharacter(int key) {
  if (key < 0 || key >= CharacterSetSize) return;
  const char32_t ch = sets_[static_cast<size_t>(current_set_)][static_cast<size_t>(key)];
  // Sets not yet given have nothing to type.
  if (CanBeInSet(ch)) TypeCharacter(ch);
}

void CanvasModel::AddCharactersListener(CharactersListener& listener) {
  characters_listeners_.push_back(&listener);
}

void CanvasModel::RemoveCharactersListener(CharactersListener& listener) {
  std::erase(characters_listeners_, &listener);
}

void CanvasModel::CharactersChanged() {
  // A listener may come or go while they are told.
  const std::vector<CharactersListener*> listeners = characters_listeners_;
  for (CharactersListener* listener : listeners) {
    if (std::find(characters_listeners_.begin(), characters_listeners_.end(), listener) !=
        characters_listeners_.end()) {
      listener->CharactersChanged();
    }
  }
}

void CanvasModel::pbUndoClick() {
  EndStep();
  history_.Undo();
  UpdateUndo();
}

void CanvasModel::Redo() {
  EndStep();
  history_.Redo();
  UpdateUndo();
}

void CanvasModel::pbNewClick() {
  // A new picture is a Bytes one without a byte-order mark, whatever the last one was, so that it
  // saves as 8-bit text until a character needs UTF-8.
  const TArtCell cell{window_.ForegroundIndex(), window_.BackgroundIndex(), ' '};
  const TArtPicture fresh(new_size_.Cols, new_size_.Rows, cell);
  AsOneStep([&] { CopyArt(ArtBuffer, fresh); });
  HideCursor();
  window_.ClearFileName();
  // The old picture was given up, so its copy goes too.
  if (recovery_) recovery_->Drop();
}

void CanvasModel::WholePictureSaved() {
  if (recovery_) recovery_->Drop();
}

bool CanvasModel::RestoreLastPicture() {
  if (!recovery_) return false;
  const std::optional<TArtPicture> picture = recovery_->EarlierPicture();
  if (!picture) return false;
  ReplacePicture(*picture);
  return true;
}

void CanvasModel::ReplacePicture(const TArtPicture& picture) {
  AsOneStep([&] { CopyArt(ArtBuffer, picture); });
}

void CanvasModel::AsOneStep(const std::function<void()>& change) {
  EndStep();
  try {
    change();
  } catch (...) {
    EndStep();
    throw;
  }
  EndStep();
}

void CanvasModel::HideCursor() {
  EndStep();
  MoveCursor(HiddenCursor);
}

void CanvasModel::SetPictureSize(ArtSize size) {
  new_size_ = size;
  if (size == ArtSize{ArtBuffer.Cols(), ArtBuffer.Rows()}) return;
  AsOneStep([&] { ResizeArt(size.Cols, size.Rows); });
  if (!InsidePicture(cursor_)) HideCursor();
}

void CanvasModel::Fill(CellPos cell) {
  // A fill that changes nothing leaves a run of typing going.
  if (!FillChanges(*this, cell)) return;
  EndStep();
  FillArea(*this, cell);
  EndStep();
}

ArtClip CanvasModel::CopyMarked() const {
  return marked_ ? ClipOf(ArtBuffer, *marked_) : ArtClip{};
}

void CanvasModel::CutMarked() {
  if (!marked_) return;
  AsOneStep([&] { BlankRect(*marked_, window_.ForegroundIndex(), window_.BackgroundIndex()); });
}

void CanvasModel::Paste(const ArtClip& clip, std::optional<CellPos> at, PasteMode mode) {
  if (clip.Cols == 0 || clip.Rows == 0 || drag_) return;
  // Right after Copy the cursor is where the user wants the copy; the copied cells' own corner
  // would paste them onto themselves.
  const CellPos corner = at                       ? *at
                         : InsidePicture(cursor_) ? cursor_
                         : marked_                ? CellPos{marked_->Left, marked_->Top}
                                                  : CellPos{0, 0};
  TGridRect written;
  AsOneStep([&] { written = PasteClip(clip, corner, mode); });
  if (written.Left <= written.Right && written.Top <= written.Bottom) SetMarked(written);
}

void CanvasModel::ReplaceMarked(const ArtClip& cells, CellPos at) {
  const TGridRect from = *marked_;
  TGridRect written;
  AsOneStep([&] {
    BlankRect(from, window_.ForegroundIndex(), window_.BackgroundIndex());
    written = PasteClip(cells, at);
  });
  SetMarked(written.Left <= written.Right && written.Top <= written.Bottom ? std::optional(written)
                                                                           : std::nullopt);
}

void CanvasModel::FlipMarked(Mirroring mirrored) {
  if (!marked_ || drag_) return;
  ReplaceMarked(MirroredClip(CopyMarked(), mirrored), {marked_->Left, marked_->Top});
}

void CanvasModel::TurnMarked() {
  if (!marked_ || drag_) return;
  const ArtClip turned = TurnedClip(CopyMarked());
  const CellPos at{std::max(0, std::min(marked_->Left, ArtBuffer.Cols() - turned.Cols)),
                   std::max(0, std::min(marked_->Top, ArtBuffer.Rows() - turned.Rows))};
  ReplaceMarked(turned, at);
}

bool CanvasModel::MoveMarked(int cols, int rows) {
  if (!marked_ || drag_) return false;
  const CellPos by = MoveInside(*marked_, {cols, rows}, PictureSize());
  if (by == CellPos{0, 0}) return false;
  const CellPos at{marked_->Left + by.Col, marked_->Top + by.Row};
  ReplaceMarked(CopyMarked(), at);
  return true;
}

void CanvasModel::DragMarked(CellPos cell) {
  const CellPos by = MoveInside(
      drag_->From, {cell.Col - drag_->Pressed.Col, cell.Row - drag_->Pressed.Row}, PictureSize());
  if (by == drag_->By) return;
  const bool left_home = (drag_->By == CellPos{0, 0}) != (by == CellPos{0, 0});
  RedrawRect(Shifted(drag_->From, drag_->By));
  drag_->By = by;
  RedrawRect(Shifted(drag_->From, by));
  if (left_home) RedrawRect(drag_->From);
  SetMarked(Shifted(drag_->From, by));
}

void CanvasModel::EndDrag(bool keep) {
  if (!drag_) return;
  const MarkedDrag drag = std::move(*drag_);
  drag_.reset();
  RedrawRect(drag.From);
  RedrawRect(Shifted(drag.From, drag.By));
  SetMarked(drag.From);
  if (keep) ReplaceMarked(drag.Cells, {drag.From.Left + drag.By.Col, drag.From.Top + drag.By.Row});
}

// Only the cells in view: the others are drawn when the view comes to them.
void CanvasModel::RedrawRect(const TGridRect& rect) {
  const int right = std::min(rect.Right, LeftCol() + view_.VisibleCols() - 1);
  const int bottom = std::min(rect.Bottom, TopRow() + view_.VisibleRows() - 1);
  for (int row = std::max(rect.Top, TopRow()); row <= bottom; ++row) {
    for (int col = std::max(rect.Left, LeftCol()); col <= right; ++col) Redraw({col, row});
  }
}

void CanvasModel::MarkAll() {
  SetMarked(TGridRect{0, 0, ArtBuffer.Cols() - 1, ArtBuffer.Rows() - 1});
}

void CanvasModel::ClearMark() { SetMarked(std::nullopt); }

void CanvasModel::SetMarked(std::optional<TGridRect> marked) {
  if (marked == marked_) return;
  if (marked_) RedrawFrame(*marked_);
  marked_ = marked;
  if (marked_) RedrawFrame(*marked_);
}

// The frame is drawn over the cells along the rectangle's edges.
void CanvasModel::RedrawFrame(const TGridRect& rect) {
  for (int col = rect.Left; col <= rect.Right; ++col) {
    Redraw({col, rect.Top});
    Redraw({col, rect.Bottom});
  }
  for (int row = rect.Top; row <= rect.Bottom; ++row) {
    Redraw({rect.Left, row});
    Redraw({rect.Right, row});
  }
}

// The cell under the pointer, or the nearest cell shown whole when the pointer is outside the
// cell area, as the selection dialog has it.
CellPos CanvasModel::NearestCell(int x, int y) const {
  const int width = view_.CellPixelWidth();
  const int height = view_.CellPixelHeight();
  const int last_x = std::max(FullyVisibleCols(), 1) * width - 1;
  const int last_y = std::max(FullyVisibleRows(), 1) * height - 1;
  const int inside_x = view_.BeyondX(x) == 0 ? x : std::clamp(x, 0, last_x);
  const int inside_y = view_.BeyondY(y) == 0 ? y : std::clamp(y, 0, last_y);
  return view_.Clamp({LeftCol() + inside_x / width, TopRow() + inside_y / height});
}

// The marked rectangle from the cell where the right button went down, once the pointer has left
// it.
void CanvasModel::MarkTo(CellPos cell) {
  right_dragging_ = right_dragging_ || cell != *right_anchor_;
  if (!right_dragging_) return;
  SetMarked(
      TGridRect{std::min(cell.Col, right_anchor_->Col), std::min(cell.Row, right_anchor_->Row),
                std::max(cell.Col, right_anchor_->Col), std::max(cell.Row, right_anchor_->Row)});
}

void CanvasModel::EndStep() {
  typing_ = false;
  history_.EndStep();
  UpdateUndo();
}

void CanvasModel::ForgetHistory() {
  typing_ = false;
  history_.Clear();
  undo_enabled_ = false;
  window_.SetUndoEnabled(false);
}

void CanvasModel::UpdateUndo() {
  const bool enabled = history_.CanUndo();
  if (enabled == undo_enabled_) return;
  undo_enabled_ = enabled;
  window_.SetUndoEnabled(enabled);
}

ChangedCells CanvasModel::PendingRedraw() const {
  ChangedCells all = redraw_;
  all.Add(PendingArtChanges());
  return all;
}

const ChangedCells& CanvasModel::TakeRedraw() {
  // Both records keep their memory: a stroke's steps take a few cells each, at the pointer's pace.
  std::swap(taken_, redraw_);
  redraw_.Clear();
  taken_.Add(PendingArtChanges());
  ForgetArtChanges();
  notified_ = false;
  return taken_;
}

}  // namespace vantile
