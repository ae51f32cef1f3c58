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

// A control at its place, with its name as the object name so that tests find it.
template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
  control->setObjectName(name);
  control->setGeometry(geometry);
  return control;
}

}  // namespace vantile
