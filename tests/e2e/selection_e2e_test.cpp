// SPDX-License-Identifier: GPL-3.0-or-later
// The selection's operations in the real vantile program under Xvfb: a selection flipped, turned
// and dragged to another place, a stamp that keeps the cells under the clip's background, and the
// file Save As writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "artfile/art_reader.h"
#include "platform/cell_pos.h"
#include "tests/e2e/editor_end_to_end.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

class SelectionEndToEnd : public EditorEndToEnd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EditorEndToEnd::SetUp());
    WriteSettings("ShowTools=0\r\n");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }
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
  Drag(1, {2, 2}, {10, 5}, [&] { return CellPixels(10, 5, NavyPixel) > 32; });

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
