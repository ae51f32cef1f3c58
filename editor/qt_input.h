// Qt's keys, modifiers and colours in the terms of the cell grids.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QInputEvent>

#include "editor/canvas_model.h"
#include "editor/cell_painter.h"
#include "editor/grid_view.h"

namespace vantile {

Key KeyOf(int qt_key);
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
Rgb32 FromQColor(const QColor& colour);

// The look both cell grids share: a sunken border, both scroll bars, the cross-hair pointer, and
// a viewport that paints every pixel itself.
void SetUpCellArea(QAbstractScrollArea& area);

// How many device pixels one picture pixel takes: a whole number, so that glyphs stay sharp.
int WholeScale(double device_ratio);

// A position in logical pixels as pixels of the 8 x 16 cells, through the device pixels.
QPoint ToCellPixels(QPointF position, double device_ratio, int scale);

// The scroll bars follow the view: ranges, page steps and values, in whole cells. The area's
// scrollContentsBy runs meanwhile; the caller tells those calls apart.
void SyncScrollBars(QAbstractScrollArea& area, const GridView& view);

}  // namespace vantile
