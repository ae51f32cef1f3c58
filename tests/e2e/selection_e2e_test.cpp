// SPDX-License-Identifier: GPL-3.0-or-later
// The selection's operations in the real vantile program under Xvfb: a selection flipped, turned
// and dragged to another place, a stamp that keeps the cells under the clip's background, and the
// file Save As writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "artfile/art_reader.h"
#include "platform/cell_pos.h"
#include "tests/e2e/x_session.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t NavyPixel = 0x000080;

// Where the cells start in the main window's client area: dg1 and its border.
constexpr int CellsX = 128 + 2;
constexpr int CellsY = 48 + 2;

class SelectionEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Running()) << "Xvfb could not be started";
    WriteBytes(folder / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nInitialDir=" +
                                            folder.Path().string() + "/\r\nShowTools=0\r\n");
    program = StartVantile(VANTILE_PROGRAM, folder.Path());
    window = FindWindow("Vantile 1.1", 15000);
    ASSERT_NE(window, 0u) << "no window appeared";
    Xdotool("windowfocus --sync " + std::to_string(window));
    ASSERT_TRUE(x.ClientOrigin(window, left, top));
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
  void PointAt(CellPos cell) {
    MoveTo(left + CellsX + cell.Col * 8 + 4, top + CellsY + cell.Row * 16 + 8);
  }
  void ClickCell(CellPos cell) {
    PointAt(cell);
    Xdotool("click 1");
  }
  // A drag of a button from one cell to another through each cell between, then the release once
  // the cell at the far end shows what shows there at the end.
  template <typename Condition>
  void Drag(int button, CellPos from, CellPos to, Condition shown) {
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
  int CellPixels(CellPos cell, uint32_t colour) const {
    const auto pixels = x.Grab(left + CellsX + cell.Col * 8, top + CellsY + cell.Row * 16, 8, 16);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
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
  int left = 0;
  int top = 0;
};

TEST_F(SelectionEndToEnd, FlippedTurnedMovedAndStampedCellsAreSaved) {
  ClickColour(9, 1);  // red on navy
  ClickColour(4, 3);
  ClickCell({2, 2});
  Xdotool("key --delay 30 alt+4 slash");  // ▌/
  ClickCell({2, 3});
  Xdotool("type --delay 30 xy");

  // ▌/     \▐     y/
  // xy  -> yx  -> x▄   (flipped left-right, then turned a quarter clockwise)
  Drag(3, {2, 2}, {3, 3}, [] { return true; });
  Xdotool("key --delay 30 alt+shift+x alt+shift+t");
  // Dragged from inside the selection, the cells go 8 columns right and 3 rows down; the cells
  // they leave are blanked in the picked colours.
  Drag(1, {2, 2}, {10, 5}, [&] { return CellPixels({10, 5}, NavyPixel) > 32; });

  // A stamp of "q q", whose space is on the clip's own background, over "VWV": the W stays.
  ClickCell({30, 2});
  Xdotool("type --delay 30 'q q'");
  ClickCell({40, 8});
  Xdotool("type --delay 30 VWV");
  Drag(3, {30, 2}, {32, 2}, [] { return true; });
  Xdotool("key --delay 30 ctrl+Insert");
  ClickCell({40, 8});
  Xdotool("key --delay 30 ctrl+shift+Insert");

  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 sel.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "sel.txt"); });
  ClickAt(516 + 48, 424 + 14);  // Exit
  const std::optional<int> exit_code = program->Wait(std::chrono::seconds(10));
  ASSERT_EQ(exit_code, 0);

  TArtPicture saved;
  ReadArtFile(folder / "sel.txt", saved);
  ASSERT_EQ(saved.Encoding, TextEncoding::Utf8);
  // The smart region, from the blanked cells at (2, 2) to the stamp's end at (42, 8).
  const CellPos corner{2, 2};
  const auto at = [&](int col, int row) { return saved[col - corner.Col][row - corner.Row]; };
  const auto red_on_navy = [](char32_t ch) { return TArtCell{9, 4, ch}; };
  std::map<std::pair<int, int>, TArtCell> painted{
      // What the move left, blanked in the picked colours.
      {{2, 2}, red_on_navy(' ')},
      {{3, 2}, red_on_navy(' ')},
      {{2, 3}, red_on_navy(' ')},
      {{3, 3}, red_on_navy(' ')},
      // The flipped, turned and moved cells.
      {{10, 5}, red_on_navy(U'y')},
      {{11, 5}, red_on_navy(U'/')},
      {{10, 6}, red_on_navy(U'x')},
      {{11, 6}, red_on_navy(U'\u2584')},  // ▐ turned
      // The stamp's source, and the stamp over VWV, whose W stays under the space.
      {{30, 2}, red_on_navy(U'q')},
      {{31, 2}, red_on_navy(U' ')},
      {{32, 2}, red_on_navy(U'q')},
      {{40, 8}, red_on_navy(U'q')},
      {{41, 8}, red_on_navy(U'W')},
      {{42, 8}, red_on_navy(U'q')},
  };
  for (int row = 2; row <= 8; ++row) {
    for (int col = 2; col <= 42; ++col) {
      const auto found = painted.find({col, row});
      EXPECT_EQ(at(col, row), found == painted.end() ? BlankCell : found->second)
          << col << "," << row;
    }
  }
}

}  // namespace
}  // namespace vantile::e2e
