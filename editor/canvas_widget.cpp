// The canvas widget: device-pixel-exact drawing from an image of the whole picture.
#include "editor/canvas_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "editor/qt_input.h"
#include "model/code_page.h"

namespace vantile {
namespace {

// Side buttons and the like give nothing, and the press, double-click and release handlers then
// return before the model hears of them.
std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The 1 x 1 pixel buffer only fills the member until RebuildImage, finding image_ null, allocates
// the real one. The timer is set up but not started here; FlushRedraw starts and stops it.
CanvasWidget::CanvasWidget(CanvasModel& model, const GlyphFont& font, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), font_(font), pixels_(1, 1) {
  SetUpCellArea(*this);
  auto_scroll_.setInterval(60);
  connect(&auto_scroll_, &QTimer::timeout, this, [this] {
    model_.AutoScrollTick();
    FlushRedraw();
  });
  RebuildImage();
}

// grid_ has to change before the flush, because FlushRedraw repaints the cells at once and
// PaintCellImage reads it.
void CanvasWidget::SetGrid(bool grid) {
  if (grid == grid_) return;
  grid_ = grid;
  model_.RedrawEverything();
  FlushRedraw();
}

CanvasColors CanvasWidget::Colors() const {
  return {.Window = FromQColor(palette().color(QPalette::Base)),
          .Highlight = FromQColor(palette().color(QPalette::Highlight))};
}

QPoint CanvasWidget::ToModel(QPointF position) const {
  return ToCellPixels(position, device_ratio_, scale_);
}

// Where a cell lies in the viewport, in Qt's logical units, which can be fractions. With cells 8
// pixels wide, a scale of 2 and a device ratio of 1.5, a cell is 8 * 2 / 1.5 = 10.67 units wide,
// so column 12 starts at 21.33 when the view starts at column 10.
QRectF CanvasWidget::CellRect(CellPos cell) const {
  const double width = CellWidth * scale_ / device_ratio_;
  const double height = CellHeight * scale_ / device_ratio_;
  return {(cell.Col - model_.LeftCol()) * width, (cell.Row - model_.TopRow()) * height, width,
          height};
}

// Draws at the cell's place in the picture, not in the view, so the scroll position plays no part
// here. The cursor is part of the image, so a cursor move needs both the old and the new cell
// repainted.
void CanvasWidget::PaintCellImage(CellPos cell, const CanvasColors& colors) {
  const bool cursor = cell == model_.Cursor();
  PaintCell(pixels_, cell.Col * CellWidth * scale_, cell.Row * CellHeight * scale_, scale_,
            ArtBuffer[cell.Col][cell.Row], font_, colors,
            {.Grid = grid_, .Cursor = cursor, .FocusRect = cursor && model_.Focused()});
}

void CanvasWidget::RebuildImage() {
  const double ratio = devicePixelRatioF();
  const int scale = WholeScale(ratio);
  if (scale != scale_ || ratio != device_ratio_ || image_.isNull()) {
    scale_ = scale;
    device_ratio_ = ratio;
    pixels_ = PixelImage(ArtCols * CellWidth * scale_, ArtRows * CellHeight * scale_);
    // QImage wraps this memory without copying it: later writes to pixels_ show up in image_ by
    // themselves, but whenever pixels_ is replaced image_ must be made anew, or it would point at
    // freed memory.
    image_ = QImage(reinterpret_cast<const uchar*>(pixels_.Pixels.data()), pixels_.Width,
                    pixels_.Height, QImage::Format_RGB32);
    image_.setDevicePixelRatio(device_ratio_);
    // Needs the new scale and ratio already stored, since ToModel converts the viewport's size
    // with them.
    UpdateGeometry();
  }
  const CanvasColors colors = Colors();
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) PaintCellImage({col, row}, colors);
  }
}

void CanvasWidget::UpdateGeometry() {
  const QPoint size = ToModel(QPointF(viewport()->width(), viewport()->height()));
  model_.SetViewportSize(size.x(), size.y());
  // SetViewportSize asks for a full redraw each time; taking it here keeps that request from
  // causing another rebuild at the next flush.
  model_.TakeRedraw();  // the caller redraws the whole view
  SyncScrollBars();
  viewport()->update();
}

// Brings the screen up to date after a model call: repaints the changed cells in the image,
// schedules their part of the viewport, then matches the scroll bars and the auto-scroll timer to
// the model's new state.
void CanvasWidget::FlushRedraw() {
  const RedrawList redraw = model_.TakeRedraw();
  if (redraw.Everything()) {
    RebuildImage();
    viewport()->update();
  } else {
    const CanvasColors colors = Colors();
    for (const CellPos cell : redraw.Cells()) {
      PaintCellImage(cell, colors);
      // Rounded outwards to whole units, so that a cell with fractional edges is covered
      // completely.
      viewport()->update(CellRect(cell).toAlignedRect());
    }
  }
  SyncScrollBars();
  if (model_.AutoScrolling()) {
    // Starting a running QTimer restarts its interval, so steady pointer movement would keep
    // putting off the next tick.
    if (!auto_scroll_.isActive()) auto_scroll_.start();
  } else {
    auto_scroll_.stop();
  }
}

void CanvasWidget::SyncScrollBars() {
  // Moving a bar makes Qt call scrollContentsBy. Without the flag, setting the first bar would
  // send the model the second one's old value and undo part of the scroll.
  syncing_scroll_bars_ = true;
  vantile::SyncScrollBars(*this, model_.View());
  syncing_scroll_bars_ = false;
}

void CanvasWidget::scrollContentsBy(int, int) {
  if (syncing_scroll_bars_) return;
  // The bars count in cells, so their values go to the model as column and row; the pixel deltas
  // are not used.
  model_.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
  FlushRedraw();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  // The ratio can change without a resize, for example when the window moves to another screen, so
  // it is compared at each paint.
  if (devicePixelRatioF() != device_ratio_) {
    RebuildImage();
  }
  QPainter painter(viewport());
  const QRectF whole = CellRect({0, 0}).united(CellRect({ArtCols - 1, ArtRows - 1}));
  // The whole image is drawn at an offset and the painter clips it; once the view has scrolled,
  // the top-left corner is negative.
  painter.drawImage(whole.topLeft(), image_);
  // Where the view is larger than the picture, the canvas's own colour.
  const QRegion outside = QRegion(viewport()->rect()) - QRegion(whole.toAlignedRect());
  for (const QRect& rect : outside) painter.fillRect(rect, palette().color(QPalette::Base));
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateGeometry();
}

void CanvasWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    // The palette's colours are painted into the image, so a repaint of the viewport alone would
    // still show the old ones.
    RebuildImage();
    viewport()->update();
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  setFocus(Qt::MouseFocusReason);
  const QPoint at = ToModel(event->position());
  model_.PointerPressed(*button, ShiftStateOf(event->modifiers()), at.x(), at.y());
  FlushRedraw();
}

// Qt sends this in place of the second press of a double click. Double tells the model to leave
// the cursor where it is; the rest of the press is handled as usual.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  ShiftState state = ShiftStateOf(event->modifiers());
  state.Double = true;
  const QPoint at = ToModel(event->position());
  model_.PointerPressed(*button, state, at.x(), at.y());
  FlushRedraw();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ToModel(event->position());
  model_.PointerMoved(ShiftStateOf(event->modifiers()), at.x(), at.y());
  FlushRedraw();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  const QPoint at = ToModel(event->position());
  model_.PointerReleased(*button, ShiftStateOf(event->modifiers()), at.x(), at.y());
  FlushRedraw();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  const Key key = KeyOf(event->key());
  std::optional<uint8_t> ch;
  // Alt combinations and Delete type nothing, as on the desktops where the art is made.
  const QString text = event->text();
  if (!text.isEmpty() && key == Key::Other && event->key() != Qt::Key_Delete &&
      !event->modifiers().testFlag(Qt::AltModifier)) {
    ch = CharToByte(text.toUcs4().front());
  }
  const KeyOutcome outcome = model_.KeyPressed(key, ShiftStateOf(event->modifiers()), ch);
  // The model only reports that the focus should move, as it does for Tab and Shift+Tab; the
  // widget moves it.
  if (outcome != KeyOutcome::Handled) focusNextPrevChild(outcome == KeyOutcome::FocusNext);
  FlushRedraw();
  event->accept();
}

void CanvasWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  model_.FocusChanged(true);
  FlushRedraw();
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // The canvas stays the window's active control while another window is in front.
  model_.FocusChanged(window()->focusWidget() == this);
  FlushRedraw();
}

}  // namespace vantile
