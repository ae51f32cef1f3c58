// SPDX-License-Identifier: GPL-3.0-or-later
// What the editing operations need of the main window, so that the canvas model runs without one.
#pragma once

#include <cstdint>

namespace vantile {

class EditorWindow {
 public:
  virtual ~EditorWindow() = default;

  // The colour picker's current indexes, read whenever a cell changes.
  virtual uint8_t ForegroundIndex() const = 0;
  virtual uint8_t BackgroundIndex() const = 0;

  // The colour picker takes these indexes, as a pick-up from the canvas gives them.
  virtual void SetColors(uint8_t fore, uint8_t back) = 0;

  virtual void SetUndoEnabled(bool enabled) = 0;

  // Empties the file name field dfNome.
  virtual void ClearFileName() = 0;
};

}  // namespace vantile
