// SPDX-License-Identifier: GPL-3.0-or-later
// The colour picker: 2 columns by 8 rows of palette squares with their FG / BG / FB marks.
#include "editor/ui/color_picker.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "platform/ui/qt_window_look.h"
#include "render/ui/qt_colors.h"

namespace vantile {
namespace {

constexpr int Columns = 2;
constexpr int Rows = 8;

// The mark's colour: each component 0 where the square's is 128 or more, else 255.
QColor MarkColor(const QColor& square) {
  auto flip = [](int component) { return component >= 128 ? 0 : 255; };
  return {flip(square.red()), flip(square.green()), flip(square.blue())};
}

}  // namespace

// The marks take the window's font wherever the picker is, never the desktop's default: on a bare
// machine that is a thin face whose antialiased strokes reach the mark's colour nowhere.
ColorPicker::ColorPicker(QWidget* parent, const ColorPalette& palette)
    : QWidget(parent), palette_(palette) {
  setFocusPolicy(Qt::NoFocus);
  setFont(WindowFont());
}

void ColorPicker::SetPalette(const ColorPalette& palette) {
  if (palette == palette_) return;
  palette_ = palette;
  update();
}

void ColorPicker::SetForegroundIndex(uint8_t index) {
  if (index == foreground_) return;
  foreground_ = index;
  update();
  emit PicksChanged();
}

void ColorPicker::SetBackgroundIndex(uint8_t index) {
  if (index == background_) return;
  background_ = index;
  update();
  emit PicksChanged();
}

QRect ColorPicker::SquareRect(int index) const {
  const int width = this->width() / Columns;
  const int height = this->height() / Rows;
  return {(index % Columns) * width, (index / Columns) * height, width, height};
}

int ColorPicker::IndexAt(QPointF point) const {
  const int width = std::max(1, this->width() / Columns);
  const int height = std::max(1, this->height() / Rows);
  const int column = std::clamp(static_cast<int>(point.x()) / width, 0, Columns - 1);
  const int row = std::clamp(static_cast<int>(point.y()) / height, 0, Rows - 1);
  return row * Columns + column;
}

void ColorPicker::Pick(QPointF point) {
  const auto index = static_cast<uint8_t>(IndexAt(point));
  if (picking_ == Picking::Foreground)
    SetForegroundIndex(index);
  else if (picking_ == Picking::Background)
    SetBackgroundIndex(index);
}

void ColorPicker::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    picking_ = Picking::Foreground;
  else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
    picking_ = Picking::Background;
  else
    return;
  Pick(event->position());
}

void ColorPicker::mouseMoveEvent(QMouseEvent* event) {
  if (picking_) Pick(event->position());
}

void ColorPicker::mouseReleaseEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton) picking_.reset();
}

void ColorPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int index = 0; index < Columns * Rows; ++index) {
    const QRect square = SquareRect(index);
    const QColor colour = PaletteColor(palette_, index);
    const QBrush fill(colour);
    qDrawShadePanel(&painter, square, palette(), /*sunken=*/true, 1, &fill);
    const char* mark = nullptr;
    if (index == foreground_ && index == background_)
      mark = "FB";
    else if (index == foreground_)
      mark = "FG";
    else if (index == background_)
      mark = "BG";
    if (mark) {
      painter.setPen(MarkColor(colour));
      painter.drawText(square, Qt::AlignCenter, mark);
    }
  }
}

}  // namespace vantile
