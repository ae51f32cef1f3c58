// Qt's keys, modifiers and colours in the terms of the cell grids.
#pragma once

#include <QColor>
#include <QInputEvent>

#include "editor/canvas_model.h"
#include "editor/cell_painter.h"

namespace vantile {

Key KeyOf(int qt_key);
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
Rgb32 FromQColor(const QColor& colour);

}  // namespace vantile
