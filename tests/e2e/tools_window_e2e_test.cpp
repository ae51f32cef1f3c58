// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools window of the real vantile program under Xvfb: tools and options chosen by its
// buttons and by the canvas's keys, shapes drawn with the mouse, and the file Save As writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "artfile/art_reader.h"
#include "editor/tools/tool_table.h"
#include "tests/e2e/editor_end_to_end.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

class ToolsWindowEndToEnd : public EditorEndToEnd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EditorEndToEnd::SetUp());
    WriteSettings();
  }

  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(FindToolsWindow());
    EXPECT_LT(tools_left, left);  // beside the main window, to its left
  }

  // A drag from one cell to another, each step shown before the next, then the release once the
  // preview at the far end shows the pointer's last place was taken.
  void Drag(CellPos from, CellPos to) {
    EditorEndToEnd::Drag(1, from, to, [&] { return CellPixels(to.Col, to.Row, NavyPixel) > 64; });
  }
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
