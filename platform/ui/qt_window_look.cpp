// SPDX-License-Identifier: GPL-3.0-or-later
// Window font and placement.
#include "platform/ui/qt_window_look.h"

#include <QScreen>
#include <QWidget>

namespace vantile {

// Gives the windows one bold font, sized in pixels so that the screen's DPI does not change it,
// and centres a window by its frame, title bar included.
QFont WindowFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    const QRect frame = window.frameGeometry();
    window.move(screen->availableGeometry().center() -
                QPoint(frame.width() / 2, frame.height() / 2));
  }
}

}  // namespace vantile
