// SPDX-License-Identifier: GPL-3.0-or-later
// The input a cell grid tells apart: mouse buttons, the shift state, and the navigation keys.
#pragma once

namespace vantile {

enum class MouseButton { Left, Right, Middle };

struct ShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Double = false;  // the second press of a double click
};

// The keys that the grids' key rules and commands tell apart; every other key is Other.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Tab,
  Backspace,
  Insert,
  Delete,
  Other
};

// The arrows, Home, End and the page keys: the keys that move in a grid.
constexpr bool IsNavigationKey(Key key) { return key <= Key::PageDown; }

enum class KeyOutcome { Handled, FocusNext, FocusPrevious };

}  // namespace vantile
