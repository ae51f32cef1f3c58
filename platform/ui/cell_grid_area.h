// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of a cell grid, shared by the canvas and the selection grid: a scroll area with a
// sunken frame and both scroll bars over a viewport the grid paints itself, a whole-number pixel
// scale, pointers mapped to pixels of the 8 x 16 cells, and the 60 ms auto-scroll timer.
#pragma once

#include <QAbstractScrollArea>
#include <QInputEvent>
#include <QTimer>
#include <array>
#include <optional>

#include "platform/cell_viewport.h"
#include "platform/grid_input.h"

namespace vantile {

Key KeyOf(int qt_key);
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
std::optional<MouseButton> ButtonOf(Qt::MouseButton button);

// How many device pixels one picture pixel takes: a whole number, so that glyphs stay sharp.
int WholeScale(double device_ratio);

class CellGridArea : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit CellGridArea(QWidget* parent = nullptr);

 protected:
  // A position in logical pixels as pixels of the 8 x 16 cells, through the device pixels.
  QPoint ToCellPixels(QPointF position) const;
  // The screen scale the grid draws at, which ToCellPixels then takes instead of asking the
  // window at every pointer event; until the first, it asks.
  void TakeDeviceRatio(double ratio);

  // The scroll bars follow the view: ranges, page steps and values, in whole cells.
  void FollowView(const CellViewport& view);
  // Runs or stops the timer that calls AutoScrollTick every 60 ms.
  void RunAutoScroll(bool running);

  // The user moved a scroll bar to this first column and row.
  virtual void ScrolledTo(int left_col, int top_row) = 0;
  virtual void AutoScrollTick() = 0;

  void scrollContentsBy(int dx, int dy) final;

 private:
  QTimer auto_scroll_;
  bool following_view_ = false;  // the scroll bars are being set from the view
  std::array<int, 6> followed_{-1, -1, -1, -1, -1, -1};  // the view they were set from
  double pointer_factor_ = 0;                            // from TakeDeviceRatio
};

}  // namespace vantile
