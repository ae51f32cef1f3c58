// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools window of the real vantile program under Xvfb: tools and options chosen by its
// buttons and by the canvas's keys, shapes drawn with the mouse, and the file Save As writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "artfile/art_reader.h"
#include "editor/tools/tool_table.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t NavyPixel = 0x000080;

// Where things are in the main window's client area.
constexpr int CellsX = 128 + 2;  // dg1 and its border
constexpr int CellsY = 48 + 2;

// The Tools window's buttons: 32 pixels square, 2 apart, 4 from the edges, two to a row, the
// tools first, then a line 6 pixels high, then the options.
constexpr int ButtonSide = 32;
constexpr int ButtonStep = ButtonSide + 2;
constexpr int ToolsMargin = 4;
constexpr int LineHeight = 6;

class ToolsWindowEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
    WriteBytes(folder / "VANTILE1.INI",
               "[Vantile 1.0 Setup]\r\nInitialDir=" + folder.Path().string() + "/\r\n");
  }

  void Start() {
    program = StartVantile(VANTILE_PROGRAM, folder.Path());
    window = FindWindow("Vantile 1.1", 15000);
    ASSERT_NE(window, 0u) << "no window appeared";
    tools = FindWindow("Tools", 5000);
    ASSERT_NE(tools, 0u) << "no Tools window appeared";
    Xdotool("windowfocus --sync " + std::to_string(window));
    ASSERT_TRUE(x.ClientOrigin(window, left, top));
    // Until the window manager's frames, if any, have settled.
    int tools_top = 0;
    WaitFor([&] { return x.ClientOrigin(tools, tools_left, tools_top) && tools_left < left; });
    ASSERT_TRUE(x.ClientOrigin(tools, tools_left, tools_top));
    tools_top_ = tools_top;
    EXPECT_LT(tools_left, left);  // beside the main window, to its left
  }

  int Finish() {
    const std::optional<int> exit_code = program->Wait(std::chrono::seconds(10));
    EXPECT_TRUE(exit_code) << "the program did not end";
    return exit_code.value_or(-1);
  }

  void MoveTo(int screen_x, int screen_y) {
    Xdotool("mousemove --sync " + std::to_string(screen_x) + " " + std::to_string(screen_y));
  }
  void ClickAt(int x_in_window, int y_in_window, int button = 1) {
    MoveTo(left + x_in_window, top + y_in_window);
    Xdotool("click " + std::to_string(button));
  }
  void ClickColour(int index, int button) {
    ClickAt(517 + (index % 2) * 48 + 24, 146 + (index / 2) * 20 + 10, button);
  }
  // The middle of the button in the Tools window's place of that number.
  void ClickButton(size_t place, int first_row_y) {
    MoveTo(tools_left + ToolsMargin + static_cast<int>(place % 2) * ButtonStep + ButtonSide / 2,
           tools_top_ + first_row_y + static_cast<int>(place / 2) * ButtonStep + ButtonSide / 2);
    Xdotool("click 1");
  }
  void ClickTool(std::string_view id) {
    const auto table = ToolTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const ToolEntry& e) { return e.Id == id; });
    ASSERT_NE(found, table.end()) << id;
    ClickButton(static_cast<size_t>(found - table.begin()), ToolsMargin);
  }
  void ClickOption(ToolOption option) {
    const auto table = OptionTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const OptionEntry& e) { return e.Option == option; });
    ASSERT_NE(found, table.end());
    const int tool_rows = static_cast<int>((ToolTable().size() + 1) / 2);
    ClickButton(static_cast<size_t>(found - table.begin()),
                ToolsMargin + tool_rows * ButtonStep + LineHeight + 2);
  }
  int CellPixels(int col, int row, uint32_t colour) const {
    const auto pixels = x.Grab(left + CellsX + col * 8, top + CellsY + row * 16, 8, 16);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
  }
  // A drag from one cell to another, each step shown before the next, then the release.
  void Drag(CellPos from, CellPos to) {
    const auto at = [&](CellPos cell) {
      MoveTo(left + CellsX + cell.Col * 8 + 4, top + CellsY + cell.Row * 16 + 8);
    };
    at(from);
    Xdotool("mousedown 1");
    const int steps = std::max(std::abs(to.Col - from.Col), std::abs(to.Row - from.Row));
    for (int step = 1; step <= steps; ++step) {
      at({from.Col + (to.Col - from.Col) * step / steps,
          from.Row + (to.Row - from.Row) * step / steps});
    }
    // The preview at the far end shows the pointer's last place was taken.
    WaitFor([&] { return CellPixels(to.Col, to.Row, NavyPixel) > 64; });
    Xdotool("mouseup 1");
  }
  template <typename Condition>
  static void WaitFor(Condition condition) {
    for (int waited = 0; waited < 3000 && !condition(); waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  XServer x;
  ScratchDir folder{"e2e"};
  std::unique_ptr<ChildProcess> program;
  uint32_t window = 0;
  uint32_t tools = 0;
  int left = 0;
  int top = 0;
  int tools_left = 0;
  int tools_top_ = 0;
};

// The rectangle and the mirror by their buttons, then the line by its key on the canvas, which
// kept the focus through the clicks; Save As writes what they painted, each shape mirrored.
TEST_F(ToolsWindowEndToEnd, ShapesChosenByButtonAndKeyAreSaved) {
  Start();
  ClickColour(9, 1);  // red on navy
  ClickColour(4, 3);
  ClickTool("rectangle");
  ClickOption(ToolOption::MirrorColumns);
  Drag({2, 2}, {6, 4});
  Xdotool("key alt+l");
  Drag({2, 7}, {5, 7});

  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 shapes.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "shapes.txt"); });
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);

  TArtPicture saved;
  ReadArtFile(folder / "shapes.txt", saved);
  ASSERT_GE(saved.Cols(), 80);
  ASSERT_GE(saved.Rows(), 8);
  const TArtCell blank = saved[40][20];
  const TArtCell painted{9, 4, blank.Ch};
  // The smart region: from the top-left of what was painted, (2, 2), to its bottom-right.
  const CellPos corner{2, 2};
  for (int row = corner.Row; row < 10; ++row) {
    for (int col = corner.Col; col < 80; ++col) {
      // Mirrored about the middle of the 80 columns: column 79 - col.
      const int near = std::min(col, 79 - col);
      const bool rectangle = row >= 2 && row <= 4 && near >= 2 && near <= 6 &&
                             (row == 2 || row == 4 || near == 2 || near == 6);
      const bool line = row == 7 && near >= 2 && near <= 5;
      EXPECT_EQ(saved[col - corner.Col][row - corner.Row], (rectangle || line) ? painted : blank)
          << col << "," << row;
    }
  }
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("ShowTools=1\r\n"), std::string::npos) << settings;
}

// Closed by its close box, the Tools window stays closed at the next start.
TEST_F(ToolsWindowEndToEnd, ClosedItStaysClosedAtTheNextStart) {
  Start();
  x.CloseWindow(tools);
  WaitFor([&] { return Xdotool("search --onlyvisible --name '^Tools$'").empty(); });
  EXPECT_EQ(Xdotool("search --onlyvisible --name '^Tools$'"), "");
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
  EXPECT_NE(ReadBytes(folder / "VANTILE1.INI").find("ShowTools=0\r\n"), std::string::npos);

  program = StartVantile(VANTILE_PROGRAM, folder.Path());
  ASSERT_NE(FindWindow("Vantile 1.1", 15000), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Xdotool("search --onlyvisible --name '^Tools$'"), "");
  program.reset();
}

}  // namespace
}  // namespace vantile::e2e
