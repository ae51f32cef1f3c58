// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's input in the grids' terms, and the scroll area both grids are made of.
#include "platform/ui/cell_grid_area.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vantile {

// Turns Qt's keys, modifiers, buttons and pointer positions into the grids' own terms, and keeps a
// grid's scroll bars and its view in step. Control runs both ways: FollowView sets the bars from
// the view, while a bar the user moves reaches the derived grid through scrollContentsBy and
// ScrolledTo. The flag following_view_ tells the two apart, so that setting the bars does not come
// back as a scroll.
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
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Insert:
      return Key::Insert;
    case Qt::Key_Delete:
      return Key::Delete;
    default:
      return Key::Other;
  }
}

// Double stays false here, because keyboard modifiers say nothing about clicks.
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return {.Shift = modifiers.testFlag(Qt::ShiftModifier),
          .Ctrl = modifiers.testFlag(Qt::ControlModifier),
          .Alt = modifiers.testFlag(Qt::AltModifier)};
}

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

// A ratio of 1.25 gives 1 and 1.5 gives 2; the floor of 1 keeps the divisions by this scale
// defined.
int WholeScale(double device_ratio) {
  return std::max(1, static_cast<int>(std::lround(device_ratio)));
}

CellGridArea::CellGridArea(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::CrossCursor);
  // Qt no longer clears the viewport before a paint, so the grid's painting must cover all of the
  // exposed area.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  auto_scroll_.setInterval(60);
  connect(&auto_scroll_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

// At a ratio of 1.5 the scale is 2, so the factor is 0.75: logical x 100 is device pixel 150, cell
// pixel 75.
void CellGridArea::TakeDeviceRatio(double ratio) { pointer_factor_ = ratio / WholeScale(ratio); }

QPoint CellGridArea::ToCellPixels(QPointF position) const {
  double factor = pointer_factor_;
  if (factor <= 0) {
    const double ratio = devicePixelRatioF();
    factor = ratio / WholeScale(ratio);
  }
  // Rounding down, where a bare cast would go towards zero, keeps -0.5 at -1, outside the first
  // cell.
  return {static_cast<int>(std::floor(position.x() * factor)),
          static_cast<int>(std::floor(position.y() * factor))};
}

void CellGridArea::FollowView(const CellViewport& view) {
  // Every pointer movement asks; most find the view as it was.
  const std::array<int, 6> followed{view.MaxLeftCol(), view.FullyVisibleCols(), view.LeftCol(),
                                    view.MaxTopRow(),  view.FullyVisibleRows(), view.TopRow()};
  if (followed == followed_) return;
  followed_ = followed;
  // Set before the ranges, since a shrinking range can itself move a bar's value.
  following_view_ = true;
  QScrollBar& across = *horizontalScrollBar();
  QScrollBar& down = *verticalScrollBar();
  // The range goes before the value, which Qt would otherwise clamp to the old range.
  across.setRange(0, view.MaxLeftCol());
  across.setPageStep(view.FullyVisibleCols());
  across.setValue(view.LeftCol());
  down.setRange(0, view.MaxTopRow());
  down.setPageStep(view.FullyVisibleRows());
  down.setValue(view.TopRow());
  following_view_ = false;
}

// Starting a running QTimer again would restart its interval, so frequent calls could hold off the
// tick.
void CellGridArea::RunAutoScroll(bool running) {
  if (!running)
    auto_scroll_.stop();
  else if (!auto_scroll_.isActive())
    auto_scroll_.start();
}

void CellGridArea::scrollContentsBy(int, int) {
  if (following_view_) return;
  ScrolledTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

}  // namespace vantile
