// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of the end-to-end tests of the editor: a private X server, a scratch folder for
// the program to start in, its main window found on the screen, and the mouse and the screen's
// pixels in the window's own coordinates.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "editor/tools/tool_table.h"
#include "platform/cell_pos.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::e2e {

constexpr uint32_t WhitePixel = 0xFFFFFF;
constexpr uint32_t NavyPixel = 0x000080;
constexpr uint32_t RedPixel = 0xFF0000;

// Where the cells start in the main window's client area: dg1 and its border.
constexpr int CellsX = 128 + 2;
constexpr int CellsY = 48 + 2;

// Waits up to three seconds for the condition; whether it came.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int waited = 0; waited < 3000; waited += 20) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

class EditorEndToEnd : public testing::Test {
 protected:
  void SetUp() override;

  // The settings file with the scratch folder as the initial directory, then these entries.
  void WriteSettings(std::string_view entries = "") const;
  // Starts the program in the scratch folder and waits for its main window, focused.
  void StartProgram(std::vector<std::string> environment = {});
  // Waits for the program to end; its exit code, or -1 if it did not.
  int Finish();

  uint32_t Pixel(int x_in_window, int y_in_window) const;
  uint32_t CellPixel(int col, int row, int dx, int dy) const;
  // How many pixels of a cell have this colour.
  int CellPixels(int col, int row, uint32_t colour) const;

  void MoveTo(int x_in_window, int y_in_window) const;
  void MoveToScreen(int screen_x, int screen_y) const;
  void ClickAt(int x_in_window, int y_in_window, int button = 1) const;
  // The pointer on the middle of a cell.
  void PointAt(CellPos cell) const;
  void ClickCell(CellPos cell) const;
  // The middle of the colour picker's square of a palette index.
  void ClickColour(int index, int button) const;
  // A drag of a button from one cell to another through each cell between, then the release once
  // what the far end shows at the end has come.
  template <typename Condition>
  void Drag(int button, CellPos from, CellPos to, Condition shown) const {
    PointAt(from);
    Xdotool("mousedown " + std::to_string(button));
    const int steps = std::max(std::abs(to.Col - from.Col), std::abs(to.Row - from.Row));
    for (int step = 1; step <= steps; ++step) {
      PointAt({from.Col + (to.Col - from.Col) * step / steps,
               from.Row + (to.Row - from.Row) * step / steps});
    }
    WaitFor(shown);
    Xdotool("mouseup " + std::to_string(button));
  }

  // The Tools window, once the window manager, if any, has put it beside the main window, which
  // keeps the focus.
  void FindToolsWindow();
  // The middle of the Tools window's button of a tool or an option.
  void ClickTool(std::string_view id) const;
  void ClickOption(ToolOption option) const;

  XServer x;
  // Short: the initial directory it names keeps forty characters.
  ScratchDir folder{"e2e"};
  std::unique_ptr<ChildProcess> program;
  uint32_t window = 0;
  int left = 0;
  int top = 0;
  uint32_t tools = 0;
  int tools_left = 0;
  int tools_top = 0;
};

}  // namespace vantile::e2e
