// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's windows share in look: their font, and being centred on the screen.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace vantile {

// The nearest to the bold 8-point sans serif of the desktops the art comes from.
QFont WindowFont();

void CentreOnScreen(QWidget& window);

// A control with its name as the object name, so that tests find it and a window that places its
// controls by name (the main window) places it.
template <typename Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

// A control at its place, named.
template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
  Named(control, name)->setGeometry(geometry);
  return control;
}

}  // namespace vantile
