// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the canvas model sees it, for tests: the picker's colours to set, and what
// the operations did to the Undo button and the name field.
#pragma once

#include <string>

#include "editor/editor_window.h"

namespace vantile {

class FakeEditorWindow : public EditorWindow {
 public:
  FakeEditorWindow() = default;
  FakeEditorWindow(uint8_t fore, uint8_t back) : Fore(fore), Back(back) {}

  uint8_t ForegroundIndex() const override { return Fore; }
  uint8_t BackgroundIndex() const override { return Back; }
  void SetColors(uint8_t fore, uint8_t back) override {
    Fore = fore;
    Back = back;
  }
  void SetUndoEnabled(bool enabled) override { UndoEnabled = enabled; }
  void ClearFileName() override { FileName.clear(); }

  uint8_t Fore = 0;
  uint8_t Back = 15;
  bool UndoEnabled = false;
  std::string FileName = "*.*";
};

}  // namespace vantile
