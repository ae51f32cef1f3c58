// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: device-pixel-exact drawing from an image of the cells in view.
#include "editor/ui/canvas_widget.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <cmath>

#include "editor/ui/art_clipboard.h"
#include "editor/ui/picture_info_dialog.h"
#include "editor/ui/picture_size_dialog.h"
#include "settings/setting_changes.h"

#include "render/ui/qt_colors.h"
#include "render/ui/qt_text.h"

namespace vantile {

namespace {

struct MenuEntry {
  EditCommand Command;
  const char* Text;
  std::optional<QKeyCombination> Keys;
  bool SeparatorBefore;
};

// The canvas menu, one entry per command in the commands' order: an entry too many does not
// compile, and a missing one fails the check below.
constexpr std::array<MenuEntry, EditCommandCount> MenuEntries{{
    {EditCommand::Undo, "Undo", Qt::ALT | Qt::Key_Backspace, false},
    {EditCommand::Redo, "Redo", Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, false},
    {EditCommand::Cut, "Cut", Qt::SHIFT | Qt::Key_Delete, true},
    {EditCommand::Copy, "Copy", Qt::CTRL | Qt::Key_Insert, false},
    {EditCommand::Paste, "Paste", Qt::SHIFT | Qt::Key_Insert, false},
    {EditCommand::Fill, "Fill", {}, true},
    {EditCommand::MarkAll, "Select All", {}, true},
    {EditCommand::ClearMark, "Clear Selection", {}, false},
    {EditCommand::PictureSize, "Picture size\u2026", {}, true},
    {EditCommand::PictureInfo, "Picture information\u2026", {}, false},
    {EditCommand::MoreColors, "More colours\u2026", {}, true},
    {EditCommand::RestoreLast, "Restore last picture", {}, true},
    {EditCommand::ZoomIn, "Zoom In", Qt::CTRL | Qt::Key_Plus, true},
    {EditCommand::ZoomOut, "Zoom Out", Qt::CTRL | Qt::Key_Minus, false},
    {EditCommand::Tools, "Tools", {}, true},
    {EditCommand::Delete, "Delete", QKeyCombination(Qt::Key_Delete), true},
    {EditCommand::Stamp, "Paste Transparent", Qt::CTRL | Qt::SHIFT | Qt::Key_Insert, false},
    {EditCommand::FlipColumns, "Flip Left-Right", Qt::ALT | Qt::SHIFT | Qt::Key_X, true},
    {EditCommand::FlipRows, "Flip Top-Bottom", Qt::ALT | Qt::SHIFT | Qt::Key_Y, false},
    {EditCommand::Turn, "Rotate Clockwise", Qt::ALT | Qt::SHIFT | Qt::Key_T, false},
    {EditCommand::Export, "Export\u2026", Qt::CTRL | Qt::Key_E, true},
    {EditCommand::Characters, "Characters", Qt::ALT | Qt::Key_C, true},
    {EditCommand::PickUp, "Pick up", Qt::ALT | Qt::Key_I, false},
}};

constexpr bool EachCommandInItsPlace() {
  for (size_t i = 0; i < MenuEntries.size(); ++i) {
    if (MenuEntries[i].Command != static_cast<EditCommand>(i)) return false;
  }
  return true;
}
static_assert(EachCommandInItsPlace(), "the canvas menu lists each command once, in their order");

// Ctrl with plus, or with the = key that plus is the shift of, zooms in and Ctrl with minus zooms
// out, from the top row or the keypad; Ctrl+Alt is AltGr on Windows, which types.
std::optional<EditCommand> ZoomCommandForKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier)) {
    return std::nullopt;
  }
  if (qt_key == Qt::Key_Plus || qt_key == Qt::Key_Equal) return EditCommand::ZoomIn;
  if (qt_key == Qt::Key_Minus) return EditCommand::ZoomOut;
  return std::nullopt;
}

// Ctrl+E exports, in place of typing its control code; Ctrl+Alt is AltGr on Windows.
std::optional<EditCommand> ExportCommandForKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (qt_key != Qt::Key_E || !modifiers.testFlag(Qt::ControlModifier) ||
      modifiers.testFlag(Qt::AltModifier)) {
    return std::nullopt;
  }
  return EditCommand::Export;
}

}  // namespace

CanvasWidget::CanvasWidget(CanvasModel& model, const GlyphFont& font, QWidget* parent,
                           const ColorPalette& palette)
    : CellGridArea(parent),
      model_(model),
      cells_(font, palette),
      pixels_(0, 0),
      colors_(CanvasColorsOf(this->palette())) {
  model_.SetListener(this);
  // No image yet: the first paint makes it, once the start-up has sized the view and filled the
  // picture, so that none is made for a view that is gone by then.
  TakeScale();
  model_.RedrawEverything();
}

// The model is only referenced and may outlive the widget, so it must not keep a listener that is
// gone.
CanvasWidget::~CanvasWidget() { model_.SetListener(nullptr); }

// Made when it is first wanted: the start-up pays nothing for it.
QMenu* CanvasWidget::Menu() {
  if (menu_) return menu_;
  menu_ = new QMenu(this);
  menu_->setObjectName("canvasMenu");
  for (const MenuEntry& entry : MenuEntries) {
    if (entry.SeparatorBefore) menu_->addSeparator();
    QAction* action = menu_->addAction(QString::fromUtf8(entry.Text));
    // Shown in the menu; the canvas's own key handling runs them.
    if (entry.Keys) action->setShortcut(*entry.Keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    const EditCommand command = entry.Command;
    connect(action, &QAction::triggered, this,
            [this, command] { RunCommand(command, menu_cell_); });
    actions_[static_cast<size_t>(command)] = action;
  }
  return menu_;
}

QAction* CanvasWidget::Action(EditCommand command) {
  Menu();
  return actions_[static_cast<size_t>(command)];
}

void CanvasWidget::SetGrid(bool grid) {
  if (grid == grid_) return;
  grid_ = grid;
  // Grid lines are part of the cells' pixels in the image, so switching them means drawing every
  // cell again.
  model_.RedrawEverything();
}

void CanvasWidget::SetZoom(int zoom) {
  model_.SetZoom(zoom);
  TakeScale();  // the image follows when the cells are drawn, which the model now asks for
  AfterInput();
}

void CanvasWidget::SetPalette(const ColorPalette& palette) {
  if (palette == cells_.Palette()) return;
  cells_.SetPalette(palette);
  model_.RedrawEverything();
}

QRect CanvasWidget::CellPixels(CellPos cell) const {
  if (cell_pixels_.isEmpty()) return CellRect(cell).toAlignedRect();
  return {(cell.Col - model_.LeftCol()) * cell_pixels_.width(),
          (cell.Row - model_.TopRow()) * cell_pixels_.height(), cell_pixels_.width(),
          cell_pixels_.height()};
}

QRectF CanvasWidget::CellRect(CellPos cell) const {
  // In logical pixels, often fractional: at scale 2 and ratio 1.5 a cell is 8 * 2 / 1.5 = 10.67
  // wide.
  const double width = CellWidth * scale_ / device_ratio_;
  const double height = CellHeight * scale_ / device_ratio_;
  return {(cell.Col - model_.LeftCol()) * width, (cell.Row - model_.TopRow()) * height, width,
          height};
}

bool CanvasWidget::InView(CellPos cell) const {
  const CellViewport& view = model_.View();
  // Measured by what the image holds, not by the view's current counts, which may already have
  // changed while the image still has its old size.
  return cell.Col >= view.LeftCol() && cell.Col < view.LeftCol() + image_cols_ &&
         cell.Row >= view.TopRow() && cell.Row < view.TopRow() + image_rows_;
}

// Only cells in view have a place in the image: every move of the view redraws everything, so
// the others are drawn when they come into view.
void CanvasWidget::PaintCellImage(CellPos cell, const CanvasColors& colors) {
  const ArtSize size = model_.PictureSize();
  if (!InView(cell) || !InsideGrid(cell, size.Cols, size.Rows)) return;
  const bool cursor = cell == model_.Cursor();
  const CellViewport& view = model_.View();
  const ShownCell shown = model_.CellShown(cell);
  PaintCell(pixels_, (cell.Col - view.LeftCol()) * CellWidth * scale_,
            (cell.Row - view.TopRow()) * CellHeight * scale_, scale_, shown.Cell, shown.Encoding,
            cells_, colors,
            {.Grid = grid_, .Cursor = cursor, .FocusRect = cursor && model_.Focused()});
}

bool CanvasWidget::TakeScale() {
  const double ratio = devicePixelRatioF();
  scale_ = WholeScale(ratio) * model_.View().Zoom();
  // A whole screen scale, the usual case, keeps every cell on whole pixels.
  const int whole = static_cast<int>(ratio);
  cell_pixels_ = whole == ratio && whole > 0 && scale_ % whole == 0
                     ? QSize(CellWidth * scale_ / whole, CellHeight * scale_ / whole)
                     : QSize();
  if (ratio == device_ratio_) return false;
  device_ratio_ = ratio;
  TakeDeviceRatio(ratio);
  // A new zoom keeps the viewport's size in pixels of 8 x 16 cells; another screen does not.
  UpdateGeometry();
  return true;
}

// The image holds the cells the view shows, whole or in part, in device pixels.
void CanvasWidget::SizeImage() {
  const bool rescaled = TakeScale();
  const CellViewport& view = model_.View();
  const int cols = view.VisibleCols();
  const int rows = view.VisibleRows();
  image_cols_ = cols;
  image_rows_ = rows;
  if (!rescaled && !image_.isNull() && pixels_.Width == cols * CellWidth * scale_ &&
      pixels_.Height == rows * CellHeight * scale_) {
    return;
  }
  pixels_ = PixelImage(cols * CellWidth * scale_, rows * CellHeight * scale_);
  image_ = QImage(reinterpret_cast<const uchar*>(pixels_.Pixels.data()), pixels_.Width,
                  pixels_.Height, QImage::Format_RGB32);
  image_.setDevicePixelRatio(device_ratio_);
}

void CanvasWidget::RebuildImage() {
  SizeImage();
  const CellViewport& view = model_.View();
  const CanvasColors colors = colors_;
  // Row by row, so that consecutive cells write neighbouring memory.
  for (int row = view.TopRow(); row < view.TopRow() + view.VisibleRows(); ++row) {
    for (int col = view.LeftCol(); col < view.LeftCol() + view.VisibleCols(); ++col) {
      PaintCellImage({col, row}, colors);
    }
  }
}

void CanvasWidget::UpdateGeometry() {
  const QPoint size = ToCellPixels(QPointF(viewport()->width(), viewport()->height()));
  model_.SetViewportSize(size.x(), size.y());
  // Follows the size change, since the scroll ranges depend on how many cells fit.
  FollowView(model_.View());
  viewport()->update();
}

void CanvasWidget::RedrawNeeded() {
  redraw_pending_ = true;
  // A pointer's handler draws what changed at its end.
  if (taking_pointer_ || drawing_queued_) return;
  drawing_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        drawing_queued_ = false;
        DrawChanges();
      },
      Qt::QueuedConnection);
}

void CanvasWidget::DrawChanges(const QRegion& painting, Showing showing) {
  redraw_pending_ = false;
  const ChangedCells& changes = model_.TakeRedraw();
  if (changes.Everything()) {
    FollowView(model_.View());  // the picture may have another size
    RebuildImage();
    if (painting != QRegion(viewport()->rect())) viewport()->update();
    return;
  }
  const CanvasColors colors = colors_;
  // Shown in one pass: their bounding rectangle where they fill it, as a stroke's step does.
  QVarLengthArray<QRect, 4> shown;
  QRect bounds;
  qint64 area = 0;
  for (const CellPos cell : changes.Cells()) {
    if (!InView(cell)) continue;
    PaintCellImage(cell, colors);
    const QRect rect = CellPixels(cell);
    if (painting.contains(rect)) continue;
    shown.append(rect);
    bounds |= rect;
    area += qint64(rect.width()) * rect.height();
  }
  if (shown.isEmpty()) return;
  QWidget& view = *viewport();
  if (area == qint64(bounds.width()) * bounds.height()) {
    showing == Showing::Now ? view.repaint(bounds) : view.update(bounds);
    return;
  }
  QRegion region;
  for (const QRect& rect : shown) region += rect;
  showing == Showing::Now ? view.repaint(region) : view.update(region);
}

template <typename Input>
void CanvasWidget::TakePointer(const Input& input) {
  {
    taking_pointer_ = true;
    const struct Taken {
      bool& Taking;
      ~Taken() { Taking = false; }
    } taken{taking_pointer_};
    input();
  }
  // Drawn and shown at once rather than through a queued call and an update, which would wait
  // behind the pointer's next events.
  if (redraw_pending_) DrawChanges({}, Showing::Now);
}

void CanvasWidget::AfterInput() {
  FollowView(model_.View());
  RunAutoScroll(model_.AutoScrolling());
}

void CanvasWidget::ScrolledTo(int left_col, int top_row) { model_.ScrollTo(left_col, top_row); }

void CanvasWidget::AutoScrollTick() {
  // A tick can move the view or end the scrolling, so it is followed up like any other input.
  model_.AutoScrollTick();
  AfterInput();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // A move to a screen of another scale shows in what the paint goes to, which costs less to ask
  // at every paint than the window.
  if (const QPaintEngine* engine = painter.paintEngine()) {
    const double ratio = engine->paintDevice()->devicePixelRatioF();
    if (ratio != painted_ratio_) {
      painted_ratio_ = ratio;
      if (devicePixelRatioF() != device_ratio_) model_.RedrawEverything();
    }
  }
  // A paint that comes first, as a grab's, shows them too.
  if (redraw_pending_) DrawChanges(event->region());
  const CellViewport& view = model_.View();
  const CellPos first{view.LeftCol(), view.TopRow()};
  const CellPos last{view.LeftCol() + image_cols_ - 1, view.TopRow() + image_rows_ - 1};
  // On whole pixels, as at every whole screen scale, without the arithmetic of fractions.
  const bool whole_pixels = !cell_pixels_.isEmpty();
  const QRect picture = whole_pixels ? CellPixels(first).united(CellPixels(last))
                                     : CellRect(first).united(CellRect(last)).toAlignedRect();
  const QRectF whole = whole_pixels ? QRectF(picture) : CellRect(first).united(CellRect(last));
  painter.drawImage(whole.topLeft(), image_);
  // Where the view is larger than the picture, the canvas's own colour.
  if (!picture.contains(event->rect())) {
    const QRegion outside = event->region() - QRegion(picture);
    for (const QRect& rect : outside) painter.fillRect(rect, palette().color(QPalette::Base));
  }
  // The mirrors' axes, one pixel wide: white under magenta dashes, seen on any colour. Every
  // paint draws them again over the cells it drew.
  const ToolOptions& options = model_.Options();
  if (options.MirrorColumns || options.MirrorRows) {
    const QRectF origin = CellRect({0, 0});
    const auto axis = [&](QLineF line) {
      painter.setPen(QPen(Qt::white, 0));
      painter.drawLine(line);
      painter.setPen(QPen(Qt::magenta, 0, Qt::DashLine));
      painter.drawLine(line);
    };
    if (const auto col = model_.MirrorColumnAxis()) {
      const double x = std::floor(origin.left() + *col * origin.width()) + 0.5;
      axis({x, whole.top(), x, whole.bottom()});
    }
    if (const auto row = model_.MirrorRowAxis()) {
      const double y = std::floor(origin.top() + *row * origin.height()) + 0.5;
      axis({whole.left(), y, whole.right(), y});
    }
  }
  // The marked rectangle's frame lies on its edge cells, which the model redraws when it changes:
  // white under black dashes, seen on any colour.
  if (const auto& marked = model_.Marked()) {
    const QRectF frame = CellRect({marked->Left, marked->Top})
                             .united(CellRect({marked->Right, marked->Bottom}))
                             .adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(frame);
  }
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  CellGridArea::resizeEvent(event);
  UpdateGeometry();
}

// A stroke's moves and paints come at the pointer's pace: they go to their handlers straight
// from the viewport rather than through the frame's and the widget's general event handling.
bool CanvasWidget::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      mouseMoveEvent(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::Paint:
      paintEvent(static_cast<QPaintEvent*>(event));
      return true;
    default:
      return CellGridArea::viewportEvent(event);
  }
}

void CanvasWidget::changeEvent(QEvent* event) {
  CellGridArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    colors_ = CanvasColorsOf(palette());
    model_.RedrawEverything();
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  setFocus(Qt::MouseFocusReason);
  const QPoint at = ToCellPixels(event->position());
  TakePointer(
      [&] { model_.PointerPressed(*button, ShiftStateOf(event->modifiers()), at.x(), at.y()); });
  AfterInput();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  ShiftState state = ShiftStateOf(event->modifiers());
  state.Double = true;
  const QPoint at = ToCellPixels(event->position());
  TakePointer([&] { model_.PointerPressed(*button, state, at.x(), at.y()); });
  AfterInput();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ToCellPixels(event->position());
  TakePointer([&] { model_.PointerMoved(ShiftStateOf(event->modifiers()), at.x(), at.y()); });
  AfterInput();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  const QPoint at = ToCellPixels(event->position());
  TakePointer(
      [&] { model_.PointerReleased(*button, ShiftStateOf(event->modifiers()), at.x(), at.y()); });
  AfterInput();
  if (model_.TakeMenuRequest()) ShowMenu(event->globalPosition().toPoint(), model_.MenuCell());
}

// The menu key opens the menu at the cursor; the mouse's right click opens it on its release.
void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Keyboard) return;
  const CellPos cursor = model_.Cursor();
  const ArtSize size = model_.PictureSize();
  const bool shown = InsideGrid(cursor, size.Cols, size.Rows);
  const QPoint at = shown ? CellRect(cursor).center().toPoint() : QPoint(0, 0);
  ShowMenu(viewport()->mapToGlobal(at), shown ? std::optional(cursor) : std::nullopt);
}

void CanvasWidget::ShowMenu(QPoint at, std::optional<CellPos> cell) {
  menu_cell_ = cell;
  const bool marked = model_.Marked().has_value();
  const auto enable = [&](EditCommand command, bool enabled) {
    Action(command)->setEnabled(enabled);
  };
  enable(EditCommand::Undo, model_.UndoEnabled());
  enable(EditCommand::Redo, model_.RedoEnabled());
  enable(EditCommand::Cut, marked);
  enable(EditCommand::Copy, marked);
  enable(EditCommand::Paste, ClipboardHasArt());
  enable(EditCommand::Fill, cell.has_value());
  enable(EditCommand::ClearMark, marked);
  enable(EditCommand::RestoreLast, model_.CanRestoreLastPicture());
  enable(EditCommand::ZoomIn, model_.Zoom() < MaxZoom);
  enable(EditCommand::ZoomOut, model_.Zoom() > MinZoom);
  enable(EditCommand::Delete, marked);
  enable(EditCommand::Stamp, ClipboardHasArt());
  enable(EditCommand::FlipColumns, marked);
  enable(EditCommand::FlipRows, marked);
  enable(EditCommand::Turn, marked);
  enable(EditCommand::PickUp, cell.has_value());
  Menu()->popup(at);
}

void CanvasWidget::RunCommand(EditCommand command, std::optional<CellPos> cell) {
  switch (command) {
    case EditCommand::Undo:
      model_.pbUndoClick();
      break;
    case EditCommand::Redo:
      model_.Redo();
      break;
    case EditCommand::Cut:
      if (!model_.Marked()) break;
      PutOnClipboard(model_.CopyMarked());
      model_.CutMarked();
      break;
    case EditCommand::Copy:
      if (model_.Marked()) PutOnClipboard(model_.CopyMarked());
      break;
    case EditCommand::Paste:
      model_.Paste(ArtOnClipboard(), cell);
      break;
    case EditCommand::Fill:
      if (cell) model_.Fill(*cell);
      break;
    case EditCommand::MarkAll:
      model_.MarkAll();
      break;
    case EditCommand::ClearMark:
      model_.ClearMark();
      break;
    case EditCommand::PictureSize: {
      PictureSizeDialog dialog(window());
      dialog.SetSize(model_.PictureSize());
      if (dialog.exec() != QDialog::Accepted) break;
      model_.SetPictureSize(dialog.Size());
      ApplySetting(&TSettings::PictureSize, dialog.Size());  // kept for the next start
      break;
    }
    case EditCommand::MoreColors:
      emit MoreColorsAsked(QCursor::pos());
      break;
    case EditCommand::PictureInfo: {
      PictureInfoDialog dialog(window());
      dialog.SetInfo(model_.Info());
      if (dialog.exec() == QDialog::Accepted) model_.SetInfo(dialog.Info());
      break;
    }
    case EditCommand::RestoreLast:
      model_.RestoreLastPicture();
      break;
    case EditCommand::ZoomIn:
    case EditCommand::ZoomOut:
      SetZoom(model_.Zoom() + (command == EditCommand::ZoomIn ? 1 : -1));
      ApplySetting(&TSettings::Zoom, model_.Zoom());  // kept for the next start
      break;
    case EditCommand::Tools:
      emit ToolsWindowAsked();
      break;
    case EditCommand::Delete:
      model_.CutMarked();
      break;
    case EditCommand::Stamp:
      model_.Paste(ArtOnClipboard(), cell, PasteMode::Transparent);
      break;
    case EditCommand::FlipColumns:
      model_.FlipMarked({.Columns = true});
      break;
    case EditCommand::FlipRows:
      model_.FlipMarked({.Rows = true});
      break;
    case EditCommand::Turn:
      model_.TurnMarked();
      break;
    case EditCommand::Export:
      emit ExportAsked();
      break;
    case EditCommand::Characters:
      emit CharactersWindowAsked();
      break;
    case EditCommand::PickUp:
      // The key picks up under the pointer, the menu at the cell it was opened for.
      if (cell) {
        model_.PickUpAt(*cell);
      } else {
        const QPoint at = ToCellPixels(viewport()->mapFromGlobal(QCursor::pos()));
        if (viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) {
          model_.PickUp(at.x(), at.y());
        }
      }
      break;
    case EditCommand::Count:
      break;
  }
  AfterInput();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  const Key key = KeyOf(event->key());
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  auto command = CommandForKey(key, ShiftStateOf(modifiers));
  if (!command) command = ZoomCommandForKey(event->key(), modifiers);
  if (!command) command = ExportCommandForKey(event->key(), modifiers);
  if (command) {
    RunCommand(*command);
    event->accept();
    return;
  }
  // F1 to F10 type the current set's characters; with Ctrl, or Ctrl+Shift, they choose a set.
  if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35) {
    if (const auto action = FKeyActionFor(event->key() - Qt::Key_F1 + 1, ShiftStateOf(modifiers))) {
      if (action->What == FKeyAction::Kind::Type) {
        model_.TypeSetCharacter(action->Index);
      } else {
        model_.ChooseSet(action->Index);
      }
      AfterInput();
    }
    event->accept();
    return;
  }
  // Qt reports a letter key as its capital, with Shift or without.
  if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
    const auto letter = static_cast<char32_t>(U'A' + (event->key() - Qt::Key_A));
    if (const auto letter_command = CommandForLetter(letter, ShiftStateOf(modifiers))) {
      RunCommand(*letter_command);
      event->accept();
      return;
    }
    if (const auto character_command = CharacterCommandForKey(letter, ShiftStateOf(modifiers))) {
      RunCommand(*character_command);
      event->accept();
      return;
    }
    if (const auto choice = ToolChoiceForKey(letter, ShiftStateOf(modifiers))) {
      model_.Choose(*choice);
      AfterInput();
      event->accept();
      return;
    }
  }
  std::optional<char32_t> ch;
  // Alt+1 to Alt+8 type the blocks, from the top row or the keypad (Qt reports both as the digit).
  // Other Alt combinations and Delete type nothing, as on the desktops where the art is made;
  // Ctrl+Alt is AltGr on Windows, so it types no block either.
  if (modifiers.testFlag(Qt::AltModifier)) {
    if (!modifiers.testFlag(Qt::ControlModifier) && event->key() >= Qt::Key_0 &&
        event->key() <= Qt::Key_9) {
      ch = AltDigitCharacter(event->key() - Qt::Key_0);
    }
  } else if (key == Key::Other || key == Key::Backspace) {
    ch = FirstCharacter(event->text());
  }
  const KeyOutcome outcome = model_.KeyPressed(key, ShiftStateOf(modifiers), ch);
  if (outcome != KeyOutcome::Handled) focusNextPrevChild(outcome == KeyOutcome::FocusNext);
  AfterInput();
  event->accept();
}

void CanvasWidget::focusInEvent(QFocusEvent* event) {
  CellGridArea::focusInEvent(event);
  model_.FocusChanged(true);
}

// When only the window is deactivated, its focusWidget() is still the canvas and the model stays
// focused. When another control of the window takes over, the model is told false.
void CanvasWidget::focusOutEvent(QFocusEvent* event) {
  CellGridArea::focusOutEvent(event);
  // The canvas stays the window's active control while another window is in front.
  model_.FocusChanged(window()->focusWidget() == this);
}

}  // namespace vantile
