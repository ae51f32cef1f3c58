// What the program's windows share in look: their font, and being centred on the screen.
#pragma once

#include <QFont>

class QWidget;

namespace vantile {

// The nearest to the bold 8-point sans serif of the desktops the art comes from.
QFont WindowFont();

void CentreOnScreen(QWidget& window);

}  // namespace vantile
