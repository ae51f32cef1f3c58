// The selection dialog and its grid.
#include "selection/selection_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "editor/cell_painter.h"
#include "editor/qt_input.h"
#include "model/art_buffer.h"
#include "selection/save_region.h"

namespace vantile {
namespace {

// The glyphs of the OK and Cancel buttons: a green tick and a red cross.
QIcon Glyph(bool tick) {
  QPixmap pixmap(16, 16);
  // A new QPixmap holds undefined pixels, so it is cleared before the antialiased strokes blend
  // into it.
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

// Keeps references to the model and the font, so both must outlive the widget. The timer is only
// prepared here: Refresh starts and stops it, and each timeout moves the model one step and
// refreshes again, which ends the ticking once the model no longer asks for it.
SelectionGridWidget::SelectionGridWidget(SelectionGrid& grid, const GlyphFont& font,
                                         QWidget* parent)
    : QAbstractScrollArea(parent), grid_(grid), font_(font) {
  SetUpCellArea(*this);
  auto_scroll_.setInterval(60);
  connect(&auto_scroll_, &QTimer::timeout, this, [this] {
    grid_.AutoScrollTick();
    Refresh();
  });
}

int SelectionGridWidget::Scale() const { return WholeScale(devicePixelRatioF()); }

QPoint SelectionGridWidget::ToModel(QPointF position) const {
  return ToCellPixels(position, devicePixelRatioF(), Scale());
}

// The handlers call this after they change the model, since the model itself notifies nobody.
void SelectionGridWidget::Refresh() {
  // Moving the scroll bars makes Qt call scrollContentsBy, which would scroll the model and enter
  // Refresh again; the flag makes it return at once.
  syncing_scroll_bars_ = true;
  SyncScrollBars(*this, grid_.View());
  syncing_scroll_bars_ = false;
  if (grid_.AutoScrolling()) {
    // Starting a running QTimer restarts its interval, so mouse moves arriving faster than every
    // 60 ms would keep putting the tick off.
    if (!auto_scroll_.isActive()) auto_scroll_.start();
  } else {
    auto_scroll_.stop();
  }
  viewport()->update();
}

// Composes the visible cells in a pixel buffer at device resolution, then draws that buffer as one
// image.
void SelectionGridWidget::paintEvent(QPaintEvent*) {
  const GridView& view = grid_.View();
  const int scale = Scale();
  const int cols = view.VisibleCols();
  const int rows = view.VisibleRows();
  PixelImage pixels(cols * CellWidth * scale, rows * CellHeight * scale);
  const CanvasColors colors{.Window = FromQColor(palette().color(QPalette::Base)),
                            .Highlight = FromQColor(palette().color(QPalette::Highlight))};
  const int cell_width = CellWidth * scale;
  const int cell_height = CellHeight * scale;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // Loop counters are view positions: with LeftCol 10, c = 3 is picture column 13, painted at
      // x = 3 * cell_width.
      const CellPos cell{view.LeftCol() + c, view.TopRow() + r};
      const int x = c * cell_width;
      const int y = r * cell_height;
      if (grid_.IsSelected(cell)) {
        for (int dy = 0; dy < cell_height; ++dy) {
          std::fill_n(&pixels.At(x, y + dy), cell_width, colors.Highlight);
        }
        continue;
      }
      PaintCell(pixels, x, y, scale, ArtBuffer[cell.Col][cell.Row], font_, colors, {.Grid = true});
    }
  }
  // The current cell carries the dotted focus mark while the grid has the focus.
  const CellPos current = grid_.Current();
  // FormShow sets the current cell unclamped and scrolling can leave it behind, so this test also
  // keeps the writes below inside the buffer.
  if (hasFocus() && current.Col >= view.LeftCol() && current.Col < view.LeftCol() + cols &&
      current.Row >= view.TopRow() && current.Row < view.TopRow() + rows) {
    const int x = (current.Col - view.LeftCol()) * cell_width;
    const int y = (current.Row - view.TopRow()) * cell_height;
    for (int col = 0; col < CellWidth; ++col) {
      for (int row = 0; row < CellHeight; ++row) {
        const bool edge = col == 0 || row == 0 || col == CellWidth - 1 || row == CellHeight - 1;
        // Keeps every second pixel of the border: (0, 0) and (2, 0) are marked, (1, 0) is not.
        if (!edge || (col + row) % 2 != 0) continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            // Inverts red, green and blue and leaves the top byte alone, so 0xFF0000 becomes
            // 0x00FFFF and black becomes white.
            pixels.At(x + col * scale + dx, y + row * scale + dy) ^= 0x00FFFFFF;
          }
        }
      }
    }
  }
  // QImage uses this memory without copying it, so pixels must live until drawImage is done.
  QImage image(reinterpret_cast<const uchar*>(pixels.Pixels.data()), pixels.Width, pixels.Height,
               QImage::Format_RGB32);
  // The buffer counts device pixels; at a ratio of 2, an image 800 pixels wide covers 400 logical
  // units.
  image.setDevicePixelRatio(devicePixelRatioF());
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
  painter.drawImage(QPointF(0, 0), image);
}

// The model measures in cell pixels, so the logical viewport size goes through the same conversion
// as the pointer positions.
void SelectionGridWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const QPoint size = ToModel(QPointF(viewport()->width(), viewport()->height()));
  grid_.View().SetViewportSize(size.x(), size.y());
  Refresh();
}

// The deltas are ignored: the scroll bar values are absolute and count columns and rows.
void SelectionGridWidget::scrollContentsBy(int, int) {
  if (syncing_scroll_bars_) return;
  grid_.View().ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
  Refresh();
}

void SelectionGridWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = ToModel(event->position());
  grid_.PointerPressed(ShiftStateOf(event->modifiers()), at.x(), at.y());
  Refresh();
}

// Needs no button test, because the model ignores moves unless a left press on a cell began a
// drag.
void SelectionGridWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = ToModel(event->position());
  grid_.PointerMoved(at.x(), at.y());
  Refresh();
}

void SelectionGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  grid_.PointerReleased();
  Refresh();
}

void SelectionGridWidget::keyPressEvent(QKeyEvent* event) {
  const Key key = KeyOf(event->key());
  if (key == Key::Other) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  grid_.KeyPressed(key, ShiftStateOf(event->modifiers()));
  Refresh();
}

TdlgSelection::TdlgSelection(const GlyphFont& font, QWidget* parent)
    : ModalForm("dlgSelection", "Rectangle Selection", parent) {
  setFixedSize(513, 443);

  dg2 = new SelectionGridWidget(grid_, font, this);
  dg2->setObjectName("dg2");
  dg2->setGeometry(9, 8, 496, 389);
  pbOk = new QPushButton(Glyph(true), "OK", this);
  pbOk->setObjectName("pbOk");
  pbOk->setGeometry(262, 408, 93, 27);
  pbOk->setDefault(true);
  pbCancel = new QPushButton(Glyph(false), "Cancel", this);
  pbCancel->setObjectName("pbCancel");
  pbCancel->setGeometry(158, 408, 93, 27);
  // Qt would otherwise tab in creation order, grid first; the two calls chain OK, Cancel, grid.
  setTabOrder(pbOk, pbCancel);
  setTabOrder(pbCancel, dg2);

  connect(pbOk, &QPushButton::clicked, this, &TdlgSelection::pbOkClick);
  connect(pbCancel, &QPushButton::clicked, this, &TdlgSelection::reject);
}

bool TdlgSelection::ShowModal() { return exec() == OkResult; }

// The region's top-left corner becomes the anchor and its bottom-right corner the current cell, so
// a Shift press then moves the former and keeps the latter.
void TdlgSelection::FormShow() {
  // Unclamped and unscrolled: right after a load the selection lies below the picture.
  grid_.SetSelection({SaveRegion.Left, SaveRegion.Top}, {SaveRegion.Right, SaveRegion.Bottom});
  dg2->Refresh();
  pbOk->setFocus(Qt::OtherFocusReason);
}

// SaveRegion is stored before done ends the modal loop, so it is up to date when ShowModal returns
// true. Cancel goes to reject and leaves it alone.
void TdlgSelection::pbOkClick() {
  SaveRegion = grid_.Selected();
  done(OkResult);
}

}  // namespace vantile
