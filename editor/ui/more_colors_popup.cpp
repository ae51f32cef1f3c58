// SPDX-License-Identifier: GPL-3.0-or-later
// The More colours popup's squares, marks and picks.
#include "editor/ui/more_colors_popup.h"

#include <qdrawutil.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "model/color_codes.h"
#include "platform/ui/qt_window_look.h"
#include "render/ui/qt_colors.h"

namespace vantile {
namespace {

// Draws a palette of a hundred colour squares and turns a mouse press on one into a picked colour.
// Popup stores the two current colours and places the window, paintEvent marks those colours on
// their squares, and mousePressEvent maps the press back to a number. Painting and hit testing
// share the same Margin offset, so both must change together.
constexpr int Margin = 3;
constexpr std::array<ColorSquare, 100> Squares = MoreColorsSquares();

// Lightness runs from 0 to 255: a square of grey 200 gets a black mark, one of grey 50 a white
// mark.
QColor MarkColor(const QColor& square) {
  return square.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

MoreColorsPopup::MoreColorsPopup(QWidget* parent, const ColorPalette& palette)
    : QWidget(parent, Qt::Popup), palette_(palette) {
  setObjectName("MoreColors");
  setFont(WindowFont());
  setFixedSize(MoreColorsWidth + 2 * Margin, MoreColorsHeight + 2 * Margin);
}

void MoreColorsPopup::SetPalette(const ColorPalette& palette) {
  if (palette == palette_) return;
  palette_ = palette;
  update();
}

void MoreColorsPopup::Popup(QPoint top_right, uint8_t fore, uint8_t back) {
  fore_ = fore;
  back_ = back;
  // The right edge is inclusive: with a width of 200 and a corner at x 500, the popup covers 301
  // to 500.
  QPoint at(top_right.x() - width() + 1, top_right.y());
  if (const QScreen* screen = QGuiApplication::screenAt(top_right)) {
    const QRect room = screen->availableGeometry();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids, when the popup is wider than the screen.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width() + 1)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height() + 1)));
  }
  move(at);
  show();
  // A popup that is already visible gets no repaint from show, so the new marks need this.
  update();
}

QRect MoreColorsPopup::SquareRect(uint8_t number) const {
  // The table is indexed by colour number; a number past its end, such as 120, gives the "no
  // colour" square.
  const ColorSquare& square = Squares[std::min<size_t>(number, NoColor)];
  return {Margin + square.Left, Margin + square.Top, square.Width, square.Height};
}

void MoreColorsPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, 1);
  for (const ColorSquare& square : Squares) {
    const QRect at = SquareRect(square.Number);
    const bool none = square.Number == NoColor;
    const QColor colour = none ? palette().color(QPalette::Button)
                               : PaletteColor(palette_, IrcToColorIndex(square.Number));
    const QBrush fill(colour);
    qDrawShadePanel(&painter, at, palette(), /*sunken=*/true, 1, &fill);
    // The cells' colours marked as the picker marks them; "no colour" is the line's own.
    const bool is_fore = !none && IrcToColorIndex(square.Number) == fore_;
    const bool is_back = !none && IrcToColorIndex(square.Number) == back_;
    const char* mark = is_fore && is_back ? "FB" : is_fore ? "FG" : is_back ? "BG" : nullptr;
    if (none) mark = "99";
    if (mark) {
      painter.setPen(none ? palette().color(QPalette::ButtonText) : MarkColor(colour));
      painter.drawText(at, Qt::AlignCenter, mark);
    }
  }
}

void MoreColorsPopup::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint() - QPoint(Margin, Margin);
  const std::optional<uint8_t> number = MoreColorsNumberAt(at.x(), at.y());
  std::optional<ColorLayer> layer;
  if (event->button() == Qt::LeftButton) layer = ColorLayer::Fore;
  if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    layer = ColorLayer::Back;
  }
  // A click outside closes the popup, as Qt's popups do, and picks nothing.
  if (!rect().contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);
    return;
  }
  if (!number || !layer) return;
  // Hidden before the signal, so that receivers run with the popup already closed.
  hide();
  emit Picked(PickedColorIndex(*number, *layer), *layer);
}

}  // namespace vantile
