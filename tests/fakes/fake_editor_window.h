// The main window as the canvas model sees it, for tests: the picker's colours to set, and what
// the operations did to the Undo button and the name field.
#pragma once

#include <string>

#include "editor/editor_window.h"

namespace vantile {

class FakeEditorWindow : public EditorWindow {
 public:
  uint8_t ForegroundIndex() const override { return fore; }
  uint8_t BackgroundIndex() const override { return back; }
  void SetUndoEnabled(bool enabled) override { undo_enabled = enabled; }
  void ClearFileName() override { file_name.clear(); }

  uint8_t fore = 0;
  uint8_t back = 15;
  bool undo_enabled = false;
  std::string file_name = "*.*";
};

}  // namespace vantile
