// SPDX-License-Identifier: GPL-3.0-or-later
// The selection dialog and its grid.
#include "selection/ui/selection_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "model/art_buffer.h"
#include "model/save_region.h"
#include "render/ui/qt_colors.h"

namespace vantile {
namespace {

// The glyphs of the OK and Cancel buttons: a green tick and a red cross.
QIcon Glyph(bool tick) {
  QPixmap pixmap(16, 16);
  // A new QPixmap holds undefined pixels, so it is cleared before the strokes are drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(tick ? QColor(0, 128, 0) : QColor(192, 0, 0), 2.5, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
  if (tick) {
    painter.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
  } else {
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
  }
  return QIcon(pixmap);
}

}  // namespace

SelectionGridWidget::SelectionGridWidget(SelectionRange& range, const TArtPicture& picture,
                                         const GlyphFont& font, const ColorPalette& palette,
                                         QWidget* parent)
    : CellGridArea(parent), range_(range), picture_(picture), cells_(font, palette) {}

// Cells are drawn from the palette in cells_ on each paint, so a repaint is enough to show the new
// colours.
void SelectionGridWidget::SetPalette(const ColorPalette& palette) {
  cells_.SetPalette(palette);
  viewport()->update();
}

// The handlers below end here after changing range_, so that the scroll bars, the auto-scroll
// timer and the picture agree with it again.
void SelectionGridWidget::Refresh() {
  FollowView(range_.View());
  RunAutoScroll(range_.AutoScrolling());
  viewport()->update();
}

// Refresh asks AutoScrolling again after each step, which lets the scrolling stop once the range
// no longer calls for it.
void SelectionGridWidget::AutoScrollTick() {
  range_.AutoScrollTick();
  Refresh();
}

// Composes the visible cells in a buffer at a whole-number scale, then draws that buffer onto the
// viewport in one go.
void SelectionGridWidget::paintEvent(QPaintEvent*) {
  const CellViewport& view = range_.View();
  const int scale = WholeScale(devicePixelRatioF());
  const int cols = view.VisibleCols();
  const int rows = view.VisibleRows();
  PixelImage pixels(cols * CellWidth * scale, rows * CellHeight * scale);
  const CanvasColors colors = CanvasColorsOf(palette());
  const int cell_width = CellWidth * scale;
  const int cell_height = CellHeight * scale;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // With LeftCol() at 10, c = 3 shows picture column 13 and is drawn from x = 3 * cell_width.
      const CellPos cell{view.LeftCol() + c, view.TopRow() + r};
      const int x = c * cell_width;
      const int y = r * cell_height;
      if (range_.IsSelected(cell)) {
        for (int dy = 0; dy < cell_height; ++dy) {
          // The buffer is filled one pixel row at a time, since a cell's rows are not adjacent in
          // memory.
          std::fill_n(&pixels.At(x, y + dy), cell_width, colors.Highlight);
        }
        continue;
      }
      // The lookup relies on the view having the picture's size, which FormShow sets.
      PaintCell(pixels, x, y, scale, picture_[cell.Col][cell.Row], picture_.Encoding, cells_,
                colors, {.Grid = true});
    }
  }
  // The current cell carries the dotted focus mark while the grid has the focus.
  const CellPos current = range_.Current();
  // The current cell may be scrolled out of view or lie below the picture, and its mark would then
  // fall outside the buffer.
  if (hasFocus() && current.Col >= view.LeftCol() && current.Col < view.LeftCol() + cols &&
      current.Row >= view.TopRow() && current.Row < view.TopRow() + rows) {
    DrawFocusMark(pixels, (current.Col - view.LeftCol()) * cell_width,
                  (current.Row - view.TopRow()) * cell_height, scale);
  }
  // QImage wraps the buffer without copying it, so pixels must stay alive and unchanged in size
  // until drawImage is done.
  QImage image(reinterpret_cast<const uchar*>(pixels.Pixels.data()), pixels.Width, pixels.Height,
               QImage::Format_RGB32);
  // With the ratio set, one buffer pixel covers one device pixel; at a ratio of 2, an image 200
  // pixels wide takes 100 logical units.
  image.setDevicePixelRatio(devicePixelRatioF());
  QPainter painter(viewport());
  // Covers whatever part of the viewport the cell image does not reach.
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  painter.drawImage(QPointF(0, 0), image);
}

void SelectionGridWidget::resizeEvent(QResizeEvent* event) {
  CellGridArea::resizeEvent(event);
  // The view is measured in the same cell pixels as the mouse positions, so both go through
  // ToCellPixels.
  const QPoint size = ToCellPixels(QPointF(viewport()->width(), viewport()->height()));
  range_.View().SetViewportSize(size.x(), size.y());
  Refresh();
}

void SelectionGridWidget::ScrolledTo(int left_col, int top_row) {
  range_.View().ScrollTo(left_col, top_row);
  Refresh();
}

void SelectionGridWidget::mousePressEvent(QMouseEvent* event) {
  // Comes before the button test, so a press of another button also gives the grid the focus.
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = ToCellPixels(event->position());
  range_.PointerPressed(ShiftStateOf(event->modifiers()), at.x(), at.y());
  Refresh();
}

// There is no button test here; whether a move belongs to a drag is left to range_.
void SelectionGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ToCellPixels(event->position());
  range_.PointerMoved(at.x(), at.y());
  Refresh();
}

void SelectionGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go of another button in the middle of a left drag does not end it.
  if (event->button() != Qt::LeftButton) return;
  range_.PointerReleased();
  Refresh();
}

void SelectionGridWidget::keyPressEvent(QKeyEvent* event) {
  const Key key = KeyOf(event->key());
  // Keys that mean nothing to the range go on to the base class instead of being swallowed.
  if (key == Key::Other) {
    CellGridArea::keyPressEvent(event);
    return;
  }
  range_.KeyPressed(key, ShiftStateOf(event->modifiers()));
  Refresh();
}

TdlgSelection::TdlgSelection(const TArtPicture& picture, const GlyphFont& font, QWidget* parent,
                             const ColorPalette& palette)
    : ModalForm("dlgSelection", "Rectangle Selection", parent), picture_(picture) {
  setFixedSize(513, 443);

  // The grid edits the dialog's own range_, which pbOkClick reads later. Each child has the dialog
  // as parent, and Qt deletes it with the dialog.
  dg2 = new SelectionGridWidget(range_, picture_, font, palette, this);
  dg2->setObjectName("dg2");
  dg2->setGeometry(9, 8, 496, 389);
  pbOk = new QPushButton(Glyph(true), "OK", this);
  pbOk->setObjectName("pbOk");
  pbOk->setGeometry(262, 408, 93, 27);
  pbOk->setDefault(true);
  pbCancel = new QPushButton(Glyph(false), "Cancel", this);
  pbCancel->setObjectName("pbCancel");
  pbCancel->setGeometry(158, 408, 93, 27);
  // Tab goes from OK to Cancel to the grid; the links are set in that order so that they form one
  // chain.
  setTabOrder(pbOk, pbCancel);
  setTabOrder(pbCancel, dg2);

  connect(pbOk, &QPushButton::clicked, this, &TdlgSelection::pbOkClick);
  connect(pbCancel, &QPushButton::clicked, this, &TdlgSelection::reject);
}

// exec returns what done was given, and pbOkClick passes OkResult only after storing SaveRegion.
bool TdlgSelection::ShowModal() { return exec() == OkResult; }

void TdlgSelection::FormShow() {
  // Unclamped and unscrolled: right after a load the selection lies below the picture.
  range_.View().SetGridSize(picture_.Cols(), picture_.Rows());
  // Each showing starts from SaveRegion, so a cancelled pick is not carried over. The anchor takes
  // the top-left corner, which is therefore the one that Shift moves.
  range_.SetSelection({SaveRegion.Left, SaveRegion.Top}, {SaveRegion.Right, SaveRegion.Bottom});
  dg2->Refresh();
  pbOk->setFocus(Qt::OtherFocusReason);
}

void TdlgSelection::pbOkClick() {
  // Stored before done ends exec, so the caller finds it in place. Selected puts the corners in
  // order: anchor {9, 4} and current {2, 7} give {2, 4, 9, 7}.
  SaveRegion = range_.Selected();
  done(OkResult);
}

}  // namespace vantile
