// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/editor_end_to_end.h"

#include <algorithm>
#include <optional>

namespace vantile::e2e {
namespace {

// The Tools window's buttons: 32 pixels square, 2 apart, 4 from the edges, two to a row, the
// tools first, then a line 6 pixels high, then the options.
constexpr int ButtonSide = 32;
constexpr int ButtonStep = ButtonSide + 2;
constexpr int ToolsMargin = 4;
constexpr int LineHeight = 6;

}  // namespace

// A fatal failure here makes GoogleTest skip the test body, so nothing looks for windows without
// an X server.
void EditorEndToEnd::SetUp() { ASSERT_TRUE(x.Running()) << "Xvfb could not be started"; }

void EditorEndToEnd::WriteSettings(std::string_view entries) const {
  WriteBytes(folder / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nInitialDir=" +
                                          folder.Path().string() + "/\r\n" + std::string(entries));
}

// Settings have to be written before this call. It fills window, left and top, on which the pixel
// and mouse helpers rest; a test that moves the window must read the origin again.
void EditorEndToEnd::StartProgram(std::vector<std::string> environment) {
  program = StartVantile(VANTILE_PROGRAM, folder.Path(), std::move(environment));
  window = FindWindow("Vantile 1.1", 15000);
  ASSERT_NE(window, 0u) << "no window appeared";
  Xdotool("windowfocus --sync " + std::to_string(window));
  ASSERT_TRUE(x.ClientOrigin(window, left, top));
}

int EditorEndToEnd::Finish() {
  const std::optional<int> exit_code = program->Wait(std::chrono::seconds(10));
  EXPECT_TRUE(exit_code) << "the program did not end";
  return exit_code.value_or(-1);
}

// A failed grab gives 0xDEAD, which equals none of the white, navy and red constants, so a
// comparison with them fails instead of passing by chance.
uint32_t EditorEndToEnd::Pixel(int x_in_window, int y_in_window) const {
  const auto pixels = x.Grab(left + x_in_window, top + y_in_window, 1, 1);
  return pixels.empty() ? 0xDEAD : pixels[0];
}

// Cells are 8 by 16 pixels at the first size and zoom: cell (2, 3) starts at x = 130 + 16 = 146
// and y = 50 + 48 = 98.
uint32_t EditorEndToEnd::CellPixel(int col, int row, int dx, int dy) const {
  return Pixel(CellsX + col * 8 + dx, CellsY + row * 16 + dy);
}

// A full cell gives 8 * 16 = 128; an empty grab gives 0.
int EditorEndToEnd::CellPixels(int col, int row, uint32_t colour) const {
  const auto pixels = x.Grab(left + CellsX + col * 8, top + CellsY + row * 16, 8, 16);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

void EditorEndToEnd::MoveTo(int x_in_window, int y_in_window) const {
  MoveToScreen(left + x_in_window, top + y_in_window);
}

// With --sync xdotool waits for the pointer to move, so a move to the place where it already is
// can stall.
void EditorEndToEnd::MoveToScreen(int screen_x, int screen_y) const {
  Xdotool("mousemove --sync " + std::to_string(screen_x) + " " + std::to_string(screen_y));
}

void EditorEndToEnd::ClickAt(int x_in_window, int y_in_window, int button) const {
  MoveTo(x_in_window, y_in_window);
  Xdotool("click " + std::to_string(button));
}

void EditorEndToEnd::PointAt(CellPos cell) const {
  MoveTo(CellsX + cell.Col * 8 + 4, CellsY + cell.Row * 16 + 8);
}

void EditorEndToEnd::ClickCell(CellPos cell) const {
  PointAt(cell);
  Xdotool("click 1");
}

// Squares are 48 by 20 pixels, two to a row. Index 9 is column 1, row 4, so the click lands at
// (517 + 48 + 24, 146 + 80 + 10) = (589, 236).
void EditorEndToEnd::ClickColour(int index, int button) const {
  ClickAt(517 + (index % 2) * 48 + 24, 146 + (index / 2) * 20 + 10, button);
}

void EditorEndToEnd::FindToolsWindow() {
  tools = FindWindow("Tools", 5000);
  ASSERT_NE(tools, 0u) << "no Tools window appeared";
  Xdotool("windowfocus --sync " + std::to_string(window));
  // Until the window manager's frames, if any, have settled.
  WaitFor([&] { return x.ClientOrigin(tools, tools_left, tools_top) && tools_left < left; });
  // The wait above may run out with the window still not left of the main one; what is required
  // here is just that its origin can be read.
  ASSERT_TRUE(x.ClientOrigin(tools, tools_left, tools_top));
}

// The table's order is the order of the buttons. Place 3 is column 1, row 1, its middle 4 + 34 +
// 16 = 54 pixels from the left and from the top.
void EditorEndToEnd::ClickTool(std::string_view id) const {
  const auto table = ToolTable();
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const ToolEntry& e) { return e.Id == id; });
  ASSERT_NE(found, table.end()) << id;
  const auto place = static_cast<int>(found - table.begin());
  MoveToScreen(tools_left + ToolsMargin + (place % 2) * ButtonStep + ButtonSide / 2,
               tools_top + ToolsMargin + (place / 2) * ButtonStep + ButtonSide / 2);
  Xdotool("click 1");
}

void EditorEndToEnd::ClickOption(ToolOption option) const {
  const auto table = OptionTable();
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const OptionEntry& e) { return e.Option == option; });
  ASSERT_NE(found, table.end());
  const auto place = static_cast<int>(found - table.begin());
  // Below the tools' rows and the line under them.
  const int tool_rows = static_cast<int>((ToolTable().size() + 1) / 2);
  // An odd last tool still takes a whole row, hence the rounding up: nine tools make five rows,
  // and the options start at 4 + 5 * 34 + 6 + 2 = 182.
  const int first_row_y = ToolsMargin + tool_rows * ButtonStep + LineHeight + 2;
  MoveToScreen(tools_left + ToolsMargin + (place % 2) * ButtonStep + ButtonSide / 2,
               tools_top + first_row_y + (place / 2) * ButtonStep + ButtonSide / 2);
  Xdotool("click 1");
}

}  // namespace vantile::e2e
