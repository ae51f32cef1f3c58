// Mapping Qt's input to the grids' keys.
#include "editor/qt_input.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vantile {

// Translates Qt's keys, modifiers, colours and pointer positions into the grids' own terms, and
// sets a scroll area up to show a GridView. The conversions keep no state. WholeScale supplies the
// scale that ToCellPixels divides by, so both must be given the same device ratio.
Key KeyOf(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    // Qt reports Shift+Tab as Backtab; the direction stays readable from the Shift flag.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return {.Shift = modifiers.testFlag(Qt::ShiftModifier),
          .Ctrl = modifiers.testFlag(Qt::ControlModifier),
          .Alt = modifiers.testFlag(Qt::AltModifier)};
}

Rgb32 FromQColor(const QColor& colour) { return colour.rgb() | 0xFF000000u; }

void SetUpCellArea(QAbstractScrollArea& area) {
  area.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  area.setLineWidth(2);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area.setFocusPolicy(Qt::StrongFocus);
  area.viewport()->setCursor(Qt::CrossCursor);
  // Qt no longer clears the viewport before a paint, so the paint handler has to cover every pixel
  // it is asked for.
  area.viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  area.viewport()->setAutoFillBackground(false);
}

int WholeScale(double device_ratio) {
  // A ratio of 1.5 gives 2 and 1.25 gives 1; the lower bound keeps the scale usable as a divisor.
  return std::max(1, static_cast<int>(std::lround(device_ratio)));
}

QPoint ToCellPixels(QPointF position, double device_ratio, int scale) {
  // At ratio 1.5 and scale 2 the factor is 0.75, so logical position 100 is cell pixel 75.
  const double factor = device_ratio / scale;
  // Rounds down, not towards zero, so that -0.5 becomes -1 and stays outside the cell area.
  return {static_cast<int>(std::floor(position.x() * factor)),
          static_cast<int>(std::floor(position.y() * factor))};
}

void SyncScrollBars(QAbstractScrollArea& area, const GridView& view) {
  QScrollBar& across = *area.horizontalScrollBar();
  QScrollBar& down = *area.verticalScrollBar();
  // The range goes first because a scroll bar clamps its value to the range it has at that moment.
  across.setRange(0, view.MaxLeftCol());
  across.setPageStep(view.FullyVisibleCols());
  across.setValue(view.LeftCol());
  down.setRange(0, view.MaxTopRow());
  down.setPageStep(view.FullyVisibleRows());
  down.setValue(view.TopRow());
}

}  // namespace vantile
