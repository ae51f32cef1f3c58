// Mapping Qt's input to the grids' keys.
#include "editor/qt_input.h"

namespace vantile {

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
    default:
      return Key::Other;
  }
}

ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return {.Shift = modifiers.testFlag(Qt::ShiftModifier),
          .Ctrl = modifiers.testFlag(Qt::ControlModifier),
          .Alt = modifiers.testFlag(Qt::AltModifier)};
}

Rgb32 FromQColor(const QColor& colour) { return colour.rgb() | 0xFF000000u; }

}  // namespace vantile
