// The main window as the canvas model sees it, for tests that only need a canvas to exist: black
// on white, and nothing to show.
#pragma once

#include "editor/editor_window.h"

namespace vantile {

class NullEditorWindow : public EditorWindow {
 public:
  uint8_t ForegroundIndex() const override { return 0; }
  uint8_t BackgroundIndex() const override { return 15; }
  void SetUndoEnabled(bool) override {}
  void ClearFileName() override {}
};

}  // namespace vantile
