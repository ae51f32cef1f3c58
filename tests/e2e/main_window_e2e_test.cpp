// SPDX-License-Identifier: GPL-3.0-or-later
// The real vantile program under Xvfb, driven with xdotool like a person.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "artfile/art_reader.h"
#include "editor/recovery_copy.h"
#include "model/palette.h"
#include "tests/e2e/accessibility.h"
#include "tests/e2e/editor_end_to_end.h"
#include "tests/fakes/html_cells.h"
#include "tests/fakes/png_reader.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

class MainWindowEndToEnd : public EditorEndToEnd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EditorEndToEnd::SetUp());
    // Red "AB" on navy in the top-left corner.
    WriteBytes(folder / "intro",
               "\x03"
               "04,02AB\r\n");
    WriteSettings("Grid=0\r\nAlertOW=1\r\nDelay=1000\r\nDDEServ=mIRC\r\nSmartSel=1\r\n");
    WriteBytes(folder / "~vantile.tmp", "old play file\r\n");
  }

  // Starts the program and waits for its window and the intro picture on the screen: the colour
  // of its top-left pixel.
  void Start(uint32_t intro_pixel = NavyPixel, std::vector<std::string> environment = {}) {
    ASSERT_NO_FATAL_FAILURE(StartProgram(std::move(environment)));
    WaitFor([&] { return CellPixel(0, 0, 0, 0) == intro_pixel; });
  }

  // A navy stroke along a row, each cell shown painted before the pointer moves on, as the window
  // may merge movements that come faster than it draws.
  void Stroke(int row, int from_col, int to_col) {
    ClickColour(4, 3);
    MoveTo(CellsX + from_col * 8 + 4, CellsY + row * 16 + 8);
    Xdotool("mousedown 1");
    for (int col = from_col + 1; col <= to_col; ++col) {
      MoveTo(CellsX + col * 8 + 4, CellsY + row * 16 + 8);
      WaitFor([&] { return CellPixels(col, row, NavyPixel) > 100; });  // the cursor marks it too
    }
    Xdotool("mouseup 1");
  }
  bool Painted(int col, int row) const { return CellPixels(col, row, NavyPixel) == 128; }
  std::optional<RecoveredPicture> RecoveryCopy() const {
    return ReadRecoveryFile(folder / "~vantile.recover");
  }
};

TEST_F(MainWindowEndToEnd, DrawTypeAndExit) {
  Start();
  EXPECT_EQ(CellPixel(0, 0, 0, 0), NavyPixel);     // the intro picture
  EXPECT_GT(CellPixels(1, 0, RedPixel), 5);        // its red "B"
  EXPECT_EQ(CellPixels(10, 10, WhitePixel), 128);  // blank cells, and no cursor

  ClickColour(9, 1);  // red characters, on navy
  Stroke(5, 4, 12);
  ClickCell({2, 8});
  Xdotool("type --delay 30 Hi");
  WaitFor([&] { return CellPixels(3, 8, RedPixel) > 5; });
  // The first movement paints from the pressed cell on.
  for (int col = 4; col <= 12; ++col) EXPECT_EQ(CellPixels(col, 5, NavyPixel), 128) << col;
  EXPECT_EQ(CellPixels(3, 5, WhitePixel), 128);
  EXPECT_GT(CellPixels(2, 8, RedPixel), 5);
  EXPECT_GT(CellPixels(3, 8, RedPixel), 5);

  ClickAt(563 + 25, 336 + 10);  // the delay field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 30 250");
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
  EXPECT_FALSE(fs::exists(folder / "~vantile.tmp"));
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("Delay=250\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("SmartSel=1\r\n"), std::string::npos) << settings;
}

TEST_F(MainWindowEndToEnd, ClosingTheWindowSavesSettingsAndKeepsThePlayFile) {
  // Without a Delay entry the default comes back into the file at the end.
  WriteBytes(folder / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nGrid=1\r\n");
  Start();
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
  EXPECT_EQ(ReadBytes(folder / "~vantile.tmp"), "old play file\r\n");
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("Grid=1\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Delay=1000\r\n"), std::string::npos) << settings;
}

// Setup & About: ticking Grid draws the one-pixel grid at once; a missing directory is refused.
TEST_F(MainWindowEndToEnd, SetupDialogChangesTheGridAndRefusesAMissingDirectory) {
  Start();
  ASSERT_EQ(CellPixel(0, 0, 7, 5), NavyPixel);  // no grid: the cell is filled to its edge
  ClickAt(516 + 48, 392 + 14);                  // Setup
  const uint32_t setup = FindWindow("Setup & About", 10000);
  ASSERT_NE(setup, 0u);
  int setup_left = 0, setup_top = 0;
  ASSERT_TRUE(x.ClientOrigin(setup, setup_left, setup_top));
  MoveTo(setup_left - left + 8 + 8 + 8, setup_top - top + 84 + 72 + 10);  // cbGrid
  Xdotool("click 1");
  Xdotool("key Return");  // OK is the default button
  WaitFor([&] { return CellPixel(0, 0, 7, 5) == WhitePixel; });
  EXPECT_EQ(CellPixel(0, 0, 7, 5), WhitePixel);
  EXPECT_EQ(CellPixel(0, 0, 3, 15), WhitePixel);
  EXPECT_EQ(CellPixel(0, 0, 6, 14), NavyPixel);

  ClickAt(516 + 48, 392 + 14);
  const uint32_t setup_again = FindWindow("Setup & About", 10000);
  ASSERT_NE(setup_again, 0u);
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 /no/such/folder");
  Xdotool("key Return");
  const uint32_t error = FindWindow("Error", 10000);
  EXPECT_NE(error, 0u) << "no error box";
  Xdotool("key Return");  // closes the box; the dialog stays
  WaitFor([&] { return FindWindow("Error", 0) == 0; });
  // Without a window manager the focus does not go back by itself.
  Xdotool("windowfocus --sync " + std::to_string(setup_again));
  Xdotool("key Escape");  // Cancel keeps every setting
  WaitFor([&] { return FindWindow("Setup & About", 0) == 0; });
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("Grid=1\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("InitialDir=" + folder.Path().string() + "/\r\n"), std::string::npos)
      << settings;
}

// The setup dialog's Colours row shows olive as mIRC's orange at once; colour 52 from the More
// colours popup paints, and Save As writes its number.
TEST_F(MainWindowEndToEnd, TheMircPaletteAndAnExtendedColour) {
  WriteBytes(folder / "intro",
             "\x03"
             "07,07AB\r\n");
  Start(0x808000);
  ClickAt(516 + 48, 392 + 14);  // Setup
  const uint32_t setup = FindWindow("Setup & About", 10000);
  ASSERT_NE(setup, 0u);
  // From the directory field to the Colours box, then its next entry, mIRC; Return is OK.
  Xdotool("key --delay 50 Tab Tab Tab Tab Tab Tab Down Return");
  WaitFor([&] { return CellPixel(0, 0, 0, 0) == 0xFC7F00; });
  EXPECT_EQ(CellPixel(0, 0, 0, 0), 0xFC7F00u);
  EXPECT_EQ(FindWindow("Setup & About", 0), 0u);

  // The popup opens with its top-right corner under the button's: 52 is the first square of the
  // fourth row of twelve.
  ClickAt(516 + 48, 308 + 13);  // More...
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const int popup_left = 516 + 96 - 294 + 1;
  const int popup_top = 308 + 26;
  ClickAt(popup_left + 3 + 12, popup_top + 3 + 18 + 4 + 3 * 18 + 9);
  Stroke(5, 4, 12);           // on navy
  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 extended.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "extended.txt"); });
  const std::string saved = ReadBytes(folder / "extended.txt");
  EXPECT_NE(saved.find("\x03"
                       "52,02 "),
            std::string::npos)
      << saved;
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("Palette=mirc\r\n"), std::string::npos) << settings;
}

// Save As writes the picture in the format; Start New, then picking the file brings it back; the
// overwrite question is answered by keyboard.
TEST_F(MainWindowEndToEnd, SaveAsAndLoadThroughTheFilePanel) {
  Start();
  ClickCell({0, 1});
  Xdotool("type --delay 30 Hi");
  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 art.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return ReadBytes(folder / "art.txt").find("Hi") != std::string::npos; });
  EXPECT_EQ(ReadBytes(folder / "art.txt"),
            "\x03"
            "04,02AB\r\nHi\r\n");

  ClickAt(516 + 48, 112 + 14);  // Start New
  WaitFor([&] { return CellPixel(0, 0, 0, 0) == WhitePixel; });
  ASSERT_EQ(CellPixel(0, 0, 0, 0), WhitePixel);
  ClickAt(8 + 40, 188 + 8);  // into the file list, then to its first file: art.txt
  Xdotool("key Home");
  WaitFor([&] { return CellPixel(0, 0, 0, 0) == NavyPixel; });
  EXPECT_EQ(CellPixel(0, 0, 0, 0), NavyPixel);
  EXPECT_GT(CellPixels(0, 1, 0x000000), 5);  // the black "H"

  ClickCell({0, 1});
  Xdotool("type --delay 30 Z");
  ClickAt(8 + 56, 400 + 14);  // Save As over the loaded file's name
  ASSERT_NE(FindWindow("Alert", 10000), 0u) << "no overwrite question";
  Xdotool("key Return");  // Yes is the default answer
  WaitFor([&] { return ReadBytes(folder / "art.txt").find('Z') != std::string::npos; });
  EXPECT_EQ(ReadBytes(folder / "art.txt"),
            "\x03"
            "04,02AB\r\nZi\r\n");
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
}

// An ANSI file loads from the file list; a cell typed over, Save As under a ".ans" name writes
// ANSI art that vantile-art reads back as the picture with the cell changed, and with the title
// of the loaded file's SAUCE record.
TEST_F(MainWindowEndToEnd, AnAnsiFileLoadsChangesAndSavesAsAnsi) {
  std::string record(128, ' ');
  record.replace(0, 7, "SAUCE00");
  record.replace(7, 3, "Sun");
  record.replace(82, 8, "19960704");
  record[94] = 1;  // character art
  record[95] = 1;  // ANSi
  record[96] = 80;
  record[97] = 0;
  record.replace(98, 30, std::string(30, '\0'));
  // Bright yellow on green, then silver on black.
  WriteBytes(folder / "art.ans", "\x1b[1;33;42mAB\x1b[0mcd\r\n\x1a" + record);
  Start();
  ClickAt(8 + 40, 188 + 8);  // into the file list, then to its first file: art.ans
  Xdotool("key Home");
  WaitFor([&] { return CellPixel(0, 0, 0, 0) == 0x008000; });
  ASSERT_EQ(CellPixel(0, 0, 0, 0), 0x008000u);

  ClickCell({1, 0});
  Xdotool("type --delay 30 Z");
  WaitFor([&] { return CellPixel(1, 0, 0, 0) == WhitePixel; });  // in the picked black on white
  ClickAt(8 + 56, 432 + 10);                                     // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 x.ans");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return ReadBytes(folder / "x.ans").size() > 128; });
  const std::string saved = ReadBytes(folder / "x.ans");
  ASSERT_GT(saved.size(), 128u);
  EXPECT_EQ(saved.compare(saved.size() - 128, 10, "SAUCE00Sun"), 0);

  ProgramSetup setup;
  setup.Output = StreamTo::File;
  setup.OutputFile = folder / "cells.txt";
  const ProgramResult cells = RunProgram({VANTILE_ART, "cells", (folder / "x.ans").string()},
                                         std::chrono::seconds(30), setup);
  EXPECT_EQ(cells.Status, 0);
  // Yellow (11) on green (2) "A", the typed black-on-white "Z", silver (7) on black "cd".
  EXPECT_EQ(ReadBytes(folder / "cells.txt").substr(0, 25), "b241 0f5a 7063 7064 7020 ");
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
}

// After Save As the file list has no file picked; Tab from the canvas into it loads nothing, and
// the first key that moves through it loads the file it reaches.
TEST_F(MainWindowEndToEnd, TabIntoTheFileListLoadsNothing) {
  WriteBytes(folder / "aaa.txt",  // the list's first file, white on red
             "\x03"
             "00,04X\r\n");
  Start();
  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 new.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "new.txt"); });
  ASSERT_TRUE(fs::exists(folder / "new.txt"));
  ClickCell({5, 5});
  Xdotool("key --delay 50 Tab Tab Tab Tab");  // the name field, the folders, the drives, the files
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(CellPixel(0, 0, 0, 0), NavyPixel);  // still the intro
  Xdotool("key Down");
  WaitFor([&] { return CellPixel(0, 0, 0, 0) == RedPixel; });
  EXPECT_EQ(CellPixel(0, 0, 0, 0), RedPixel);
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// The overwrite question names the file on its second line, as a screen reader reads the box.
// No keeps the file.
TEST_F(MainWindowEndToEnd, TheOverwriteQuestionNamesTheFile) {
  const AccessibilityBus accessibility(folder / "a11y");
  ASSERT_TRUE(accessibility.Running()) << "the accessibility bus did not start";
  WriteBytes(folder / "art.txt", "old picture\r\n");
  Start(NavyPixel, accessibility.ProgramEnvironment());
  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 art.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  const uint32_t question = FindWindow("Alert", 10000);
  ASSERT_NE(question, 0u) << "no overwrite question";
  EXPECT_EQ(accessibility.LabelTexts("Alert", 10000),
            (std::vector<std::string>{"File already exists. Overwrite?\n" +
                                      (folder / "art.txt").string()}));
  Xdotool("windowfocus --sync " + std::to_string(question));
  Xdotool("key Escape");  // No
  WaitFor([&] { return FindWindow("Alert", 0) == 0; });
  EXPECT_EQ(ReadBytes(folder / "art.txt"), "old picture\r\n");
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// A fast drag, which the window system delivers as a few far-apart movements, paints every cell
// it crosses.
TEST_F(MainWindowEndToEnd, AFastDragLeavesNoGaps) {
  Start();
  ClickColour(4, 3);  // a navy background
  MoveTo(CellsX + 10 * 8 + 4, CellsY + 12 * 16 + 8);
  Xdotool("mousedown 1");
  MoveTo(CellsX + 15 * 8 + 4, CellsY + 12 * 16 + 8);
  MoveTo(CellsX + 20 * 8 + 4, CellsY + 12 * 16 + 8);
  Xdotool("mouseup 1");
  WaitFor([&] { return CellPixels(20, 12, NavyPixel) > 100; });
  for (int col = 10; col <= 20; ++col) EXPECT_GT(CellPixels(col, 12, NavyPixel), 100) << col;
  EXPECT_EQ(CellPixels(9, 12, WhitePixel), 128);
  EXPECT_EQ(CellPixels(21, 12, WhitePixel), 128);
  EXPECT_EQ(CellPixels(15, 11, WhitePixel), 128);
}

// Three strokes undone and done again by the keys, then a rectangle copied to the clipboard as
// IRC text and pasted elsewhere in the picture.
TEST_F(MainWindowEndToEnd, UndoRedoAndCopyPasteByTheKeys) {
  Start();
  ClickColour(4, 3);  // a navy background
  for (const int row : {10, 12, 14}) {
    MoveTo(CellsX + 5 * 8 + 4, CellsY + row * 16 + 8);
    Xdotool("mousedown 1");
    MoveTo(CellsX + 9 * 8 + 4, CellsY + row * 16 + 8);
    Xdotool("mouseup 1");
    WaitFor([&] { return CellPixels(9, row, NavyPixel) > 100; });
  }
  ClickCell({40, 20});  // the cursor away from the strokes: a click paints nothing
  const auto painted = [&](int row) { return CellPixels(7, row, NavyPixel) == 128; };
  const auto blank = [&](int row) { return CellPixels(7, row, WhitePixel) == 128; };
  Xdotool("key --delay 30 alt+BackSpace alt+BackSpace");
  WaitFor([&] { return blank(12); });
  EXPECT_TRUE(painted(10));
  EXPECT_TRUE(blank(12));
  EXPECT_TRUE(blank(14));
  Xdotool("key --delay 30 alt+BackSpace");
  WaitFor([&] { return blank(10); });
  EXPECT_TRUE(blank(10));
  Xdotool("key --delay 30 shift+alt+BackSpace shift+alt+BackSpace shift+alt+BackSpace");
  WaitFor([&] { return painted(14); });
  EXPECT_TRUE(painted(10));
  EXPECT_TRUE(painted(12));
  EXPECT_TRUE(painted(14));

  // A right drag over the intro's "AB", copied.
  MoveTo(CellsX + 0 * 8 + 4, CellsY + 0 * 16 + 8);
  Xdotool("mousedown 3");
  MoveTo(CellsX + 1 * 8 + 4, CellsY + 0 * 16 + 8);
  Xdotool("mouseup 3");
  Xdotool("key ctrl+Insert");
  std::string copied;
  WaitFor([&] {
    copied = RunProgram({"xclip", "-o", "-selection", "clipboard"}, std::chrono::seconds(5)).Out;
    return !copied.empty();
  });
  EXPECT_EQ(copied,
            "\x03"
            "04,02AB\r\n");

  ClickCell({30, 20});  // the cursor there, and the selection gone
  Xdotool("key shift+Insert");
  WaitFor([&] { return CellPixels(31, 20, RedPixel) > 5; });
  // The pasted cells are selected: a click takes the frame and the cursor away.
  ClickCell({40, 18});
  WaitFor([&] { return CellPixels(30, 20, WhitePixel) == 0; });
  const auto cell = [&](int col, int row) {
    return x.Grab(left + CellsX + col * 8, top + CellsY + row * 16, 8, 16);
  };
  EXPECT_EQ(cell(30, 20), cell(0, 0));
  EXPECT_EQ(cell(31, 20), cell(1, 0));
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// A picture taller than 80 x 50 loads whole, scrolls to its last row and saves back unchanged.
TEST_F(MainWindowEndToEnd, ATallPictureLoadsScrollsAndSavesWhole) {
  std::string rows;
  for (int row = 0; row < 99; ++row) {
    rows +=
        "\x03"
        "04,02" +
        std::string(10, static_cast<char>('A' + row % 26)) + "\r\n";
  }
  rows +=
      "\x03"
      "00,04LAST ROW!!\r\n";  // white on red
  WriteBytes(folder / "intro", rows);
  Start();
  ClickCell({0, 0});
  Xdotool("key --delay 30 ctrl+End Home");
  // The last row shows at the bottom of the canvas, 22 rows of it shown whole.
  WaitFor([&] { return CellPixels(0, 21, RedPixel) > 64; });
  EXPECT_GT(CellPixels(0, 21, RedPixel), 64);
  EXPECT_GT(CellPixels(0, 20, NavyPixel), 64);  // the row above, red on navy
  ClickAt(8 + 56, 432 + 10);                    // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 tall.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return ReadBytes(folder / "tall.txt").size() >= rows.size(); });
  EXPECT_EQ(ReadBytes(folder / "tall.txt"), rows);
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// UTF-8 block art loads as drawn, Alt+digit types blocks, and Save As writes UTF-8 back.
TEST_F(MainWindowEndToEnd, UnicodeBlockArtLoadsTypesAndSaves) {
  // Red on navy: a full block, an upper half, a lower half.
  const std::string blocks =
      "\x03"
      "04,02\u2588\u2580\u2584\r\n";
  WriteBytes(folder / "intro", blocks);
  Start(RedPixel);
  EXPECT_EQ(CellPixels(0, 0, RedPixel), 128);
  EXPECT_EQ(CellPixels(1, 0, RedPixel), 64);
  EXPECT_EQ(CellPixels(1, 0, NavyPixel), 64);
  EXPECT_EQ(CellPixel(1, 0, 3, 7), RedPixel);  // the upper half is the character's colour
  EXPECT_EQ(CellPixel(1, 0, 3, 8), NavyPixel);
  EXPECT_EQ(CellPixel(2, 0, 3, 7), NavyPixel);
  EXPECT_EQ(CellPixel(2, 0, 3, 8), RedPixel);

  ClickCell({0, 1});
  Xdotool("key --delay 30 alt+1 alt+6 alt+8");
  WaitFor([&] { return CellPixels(0, 1, 0x000000) == 128; });
  EXPECT_EQ(CellPixels(0, 1, 0x000000), 128);  // a black full block
  ClickAt(8 + 56, 432 + 10);                   // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 blocks.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return ReadBytes(folder / "blocks.txt").size() >= blocks.size(); });
  EXPECT_EQ(ReadBytes(folder / "blocks.txt"), blocks + "\u2588\u2591\u2593\r\n");
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
}

// The tools chosen by their keys: the shapes show while they are dragged and are painted at the
// release, Escape takes one back, half-block mode paints pixels (the right button the
// background), a mirror paints the image across the middle column, the fill fills; Save As then
// writes the cells shown.
TEST_F(MainWindowEndToEnd, ToolsChosenByTheirKeysDrawWhatTheFileKeeps) {
  Start();
  ClickColour(palette::Black, 1);
  ClickColour(palette::Navy, 3);
  ClickCell({0, 20});  // the canvas takes the keys; a click of the brush paints nothing
  const auto at = [&](int col, int row, int y_in_cell = 8) {
    MoveTo(CellsX + col * 8 + 4, CellsY + row * 16 + y_in_cell);
  };
  const auto navy = [&](int col, int row) { return CellPixels(col, row, NavyPixel) > 100; };
  // A shape's drag, kept inside the view (beyond it the view would scroll): the preview shows
  // at a cell of the shape before the button is let go.
  const auto drag = [&](const std::string& keys, CellPos from, CellPos to, CellPos shows) {
    Xdotool("key --delay 30 " + keys);
    at(from.Col, from.Row);
    Xdotool("mousedown 1");
    at(to.Col, to.Row);
    WaitFor([&] { return navy(shows.Col, shows.Row); });
    EXPECT_TRUE(navy(shows.Col, shows.Row)) << keys << ": no preview";
  };
  drag("alt+r", {2, 3}, {6, 6}, {6, 6});
  Xdotool("mouseup 1");
  drag("alt+shift+e", {10, 3}, {16, 7}, {16, 5});
  Xdotool("mouseup 1");
  drag("alt+l", {20, 3}, {26, 5}, {26, 5});
  Xdotool("mouseup 1");
  // Shift held makes the rectangle a square.
  Xdotool("key --delay 30 alt+r");
  at(30, 3);
  Xdotool("mousedown 1");
  Xdotool("keydown shift");
  at(33, 4);
  at(33, 5);
  WaitFor([&] { return navy(33, 6); });
  Xdotool("mouseup 1");
  Xdotool("keyup shift");
  // Escape takes the preview back.
  drag("alt+e", {36, 8}, {42, 12}, {42, 10});
  Xdotool("key Escape");
  WaitFor([&] { return !navy(42, 10); });
  EXPECT_FALSE(navy(42, 10));
  Xdotool("mouseup 1");

  ClickColour(palette::Red, 1);
  Xdotool("key --delay 30 alt+h alt+b");
  at(2, 9, 3);  // upper halves
  Xdotool("mousedown 1");
  for (int col = 3; col <= 8; ++col) {
    at(col, 9, 3);
    WaitFor([&] { return CellPixels(col, 9, RedPixel) > 40; });  // the cursor marks it too
  }
  Xdotool("mouseup 1");
  at(4, 9, 12);  // lower halves, by the right button
  Xdotool("mousedown 3");
  for (int col = 5; col <= 6; ++col) {
    at(col, 9, 12);
    WaitFor([&] { return CellPixels(col, 9, NavyPixel) > 40; });
  }
  Xdotool("mouseup 3");

  Xdotool("key --delay 30 alt+h alt+x");
  at(2, 12);
  Xdotool("mousedown 1");
  for (int col = 3; col <= 5; ++col) {
    at(col, 12);
    WaitFor([&] { return navy(col, 12); });
  }
  Xdotool("mouseup 1");
  Xdotool("key --delay 30 alt+x alt+f");
  ClickCell({4, 5});  // inside the rectangle
  WaitFor([&] { return navy(4, 5); });
  // A filled rectangle mirrored top-bottom, to rows 47 and 48 out of view; two clicks of the
  // shading brush.
  drag("alt+y alt+shift+r", {40, 1}, {42, 2}, {42, 2});
  Xdotool("mouseup 1");
  Xdotool("key --delay 30 alt+y alt+s");
  ClickCell({44, 1});
  Xdotool("click 1");  // where the pointer is: a move there would wait for a movement
  WaitFor([&] { return CellPixels(44, 1, RedPixel) > 40; });

  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 tools.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "tools.txt"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ClickAt(516 + 48, 424 + 14);  // Exit
  EXPECT_EQ(Finish(), 0);

  // n navy, f red on navy (the fill's and the mirrored shapes'), r a red upper half on white, m a
  // red upper half on navy, s a red medium shade on white.
  const std::vector<std::string> rows{
      "AB..............................................................................",
      "........................................fff.s...................................",
      "........................................fff.....................................",
      "..nnnnn.....nnn.....nn........nnnn..............................................",
      "..nfffn....nnnnn......nnn.....n..n..............................................",
      "..nfffn...nnnnnnn........nn...n..n..............................................",
      "..nnnnn....nnnnn..............nnnn..............................................",
      "............nnn.................................................................",
      "................................................................................",
      "..rrmmmrr.......................................................................",
      "................................................................................",
      "................................................................................",
      "..ffff....................................................................ffff..",
      "................................................................................",
  };
  TArtPicture saved;
  ReadArtFile(folder / "tools.txt", saved);
  EXPECT_EQ(saved.Encoding, TextEncoding::Utf8);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    for (int col = 0; col < 80; ++col) {
      TArtCell expected = BlankCell;
      switch (rows[row][col]) {
        case 'A':
        case 'B':
          expected = {palette::Red, palette::Navy, static_cast<char32_t>(rows[row][col])};
          break;
        case 'n':
          expected = {palette::Black, palette::Navy, ' '};
          break;
        case 'f':
          expected = {palette::Red, palette::Navy, ' '};
          break;
        case 'r':
          expected = {palette::Red, palette::White, U'\u2580'};
          break;
        case 'm':
          expected = {palette::Red, palette::Navy, U'\u2580'};
          break;
        case 's':
          expected = {palette::Red, palette::White, U'\u2592'};
          break;
      }
      const TArtCell cell = saved.Contains(col, row) ? saved[col][row] : BlankCell;
      EXPECT_EQ(cell, expected) << col << "," << row;
    }
  }
  for (int row = 14; row < 50; ++row) {
    for (int col = 0; col < 80; ++col) {
      const bool mirrored = (row == 47 || row == 48) && col >= 40 && col <= 42;
      const TArtCell cell = saved.Contains(col, row) ? saved[col][row] : BlankCell;
      EXPECT_EQ(cell, (mirrored ? TArtCell{palette::Red, palette::Navy, ' '} : BlankCell))
          << col << "," << row;
    }
  }
}

// With Smart Sel off, Save As asks for the region; Escape there writes nothing.
TEST_F(MainWindowEndToEnd, SaveAsShowsTheSelectionDialogWithSmartSelOff) {
  WriteBytes(folder / "VANTILE1.INI", "[Vantile 1.0 Setup]\r\nSmartSel=0\r\n");
  Start();
  ClickAt(8 + 56, 432 + 10);
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 region.txt");
  ClickAt(8 + 56, 400 + 14);
  EXPECT_NE(FindWindow("Rectangle Selection", 10000), 0u) << "no selection dialog";
  Xdotool("key Escape");
  WaitFor([&] { return FindWindow("Rectangle Selection", 0) == 0; });
  EXPECT_FALSE(fs::exists(folder / "region.txt"));
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// The canvas menu's Export opens the file dialog in the file panel's folder: a name ending in .png
// writes the smart region (the intro's red "AB" on navy) as the canvas draws it, one ending in
// .html the page of those cells.
TEST_F(MainWindowEndToEnd, ExportWritesAPngAndAnHtmlPage) {
  Start();
  for (const char* name : {"art.png", "page.html"}) {
    ClickAt(CellsX + 30 * 8 + 4, CellsY + 20 * 16 + 8, 3);  // the canvas menu
    // Export, above Characters and Pick up at the menu's end.
    Xdotool("key --delay 100 Up Up Up Return");
    const uint32_t dialog = FindWindow("Export", 10000);
    ASSERT_NE(dialog, 0u) << "no Export dialog";
    // The name field has the focus once the dialog has it; a slow build shows it late.
    Xdotool("windowfocus --sync " + std::to_string(dialog));
    Xdotool(std::string("type --delay 20 ") + name);
    Xdotool("key Return");
    WaitUntil(10000, [&] { return fs::exists(folder / name); });
    ASSERT_TRUE(fs::exists(folder / name)) << name;
    WaitFor([&] { return FindWindow("Export", 0) == 0; });
  }
  const auto png = DecodePng(ReadBytes(folder / "art.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 2 * 8);
  EXPECT_EQ(png->Height, 16);
  EXPECT_EQ(png->At(0, 0), NavyPixel);
  int red = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) red += png->At(x, y) == RedPixel;
  }
  EXPECT_GT(red, 10);
  std::string error;
  const auto cells = ParseHtmlCells(ReadBytes(folder / "page.html"), ArtPalette, error);
  ASSERT_TRUE(cells) << error;
  const std::vector<std::vector<HtmlCell>> want{
      {{palette::Red, palette::Navy, 'A'}, {palette::Red, palette::Navy, 'B'}}};
  EXPECT_EQ(cells->Rows, want);
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// After the close box the recovery copy holds the stroke; the next start asks nothing, and the
// canvas menu's Restore last picture brings the stroke back over the intro.
TEST_F(MainWindowEndToEnd, TheCloseBoxKeepsTheStrokeForTheMenu) {
  Start();
  Stroke(5, 4, 12);
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
  const std::optional<RecoveredPicture> copy = RecoveryCopy();
  ASSERT_TRUE(copy) << "no recovery copy";
  EXPECT_EQ(copy->State, RunState::Ended);
  EXPECT_EQ(copy->Picture[8][5].Back, 4);

  Start();
  EXPECT_EQ(FindWindow("Alert", 2000), 0u) << "a question after a normal end";
  EXPECT_FALSE(Painted(8, 5));
  ClickAt(CellsX + 30 * 8 + 4, CellsY + 20 * 16 + 8, 3);  // the canvas menu
  // Up from the bottom passes Pick up, Characters, Export, Tools, Zoom Out (off at 1x) and Zoom
  // In.
  Xdotool("key --delay 100 Up Up Up Up Up Up Return");
  WaitFor([&] { return Painted(12, 5); });
  for (int col = 4; col <= 12; ++col) EXPECT_TRUE(Painted(col, 5)) << col;
  EXPECT_EQ(CellPixel(0, 0, 0, 0), NavyPixel);  // the intro's corner, which the stroke left
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// A signal that asks the program to end ends it as the close box does: the settings are written,
// the copy says the run ended, and the next start asks nothing.
TEST_F(MainWindowEndToEnd, ASignalToEndIsANormalEnd) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    fs::remove(folder / "VANTILE1.INI");
    Start();
    Stroke(7, 2, 3 + signal);
    ASSERT_EQ(kill(program->Pid(), signal), 0);
    EXPECT_EQ(Finish(), 0) << signal;
    EXPECT_TRUE(fs::exists(folder / "VANTILE1.INI")) << signal;
    const std::optional<RecoveredPicture> copy = RecoveryCopy();
    ASSERT_TRUE(copy) << signal;
    EXPECT_EQ(copy->State, RunState::Ended) << signal;
    EXPECT_EQ(copy->Picture[3 + signal][7].Back, 4) << signal;
  }
  Start();
  EXPECT_EQ(FindWindow("Alert", 2000), 0u);
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// A kill gives the program no end at all: the copy of the last tick is all there is, and the
// next start offers it; Yes brings the stroke back.
TEST_F(MainWindowEndToEnd, AKillLosesAtMostTheLastThirtySeconds) {
  Start();
  Stroke(5, 4, 12);
  SleepMs(35000);
  program->Kill();
  EXPECT_EQ(Finish(), 128 + SIGKILL);
  const std::optional<RecoveredPicture> copy = RecoveryCopy();
  ASSERT_TRUE(copy) << "no copy after 35 seconds";
  EXPECT_EQ(copy->State, RunState::Running);

  Start();
  const uint32_t question = FindWindow("Alert", 10000);
  ASSERT_NE(question, 0u) << "no question";
  EXPECT_FALSE(Painted(8, 5));
  Xdotool("windowfocus --sync " + std::to_string(question));
  Xdotool("key Return");  // Yes is the default answer
  WaitFor([&] { return Painted(12, 5); });
  for (int col = 4; col <= 12; ++col) EXPECT_TRUE(Painted(col, 5)) << col;
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

// Grown to 1000 x 700 and zoomed in by Ctrl+=, the window paints the cells under a drag at twice
// their size where the first size showed no canvas, Save As and Exit work at their new places, and
// the settings keep the size and the zoom for the next start, which opens with both.
TEST_F(MainWindowEndToEnd, AGrownAndZoomedWindowPaintsTheCellUnderThePointer) {
  Start();
  Xdotool("windowmove --sync " + std::to_string(window) + " 0 0");
  Xdotool("windowsize --sync " + std::to_string(window) + " 1000 700");
  const std::string geometry = Xdotool("getwindowgeometry " + std::to_string(window));
  ASSERT_NE(geometry.find("Geometry: 1000x700"), std::string::npos) << geometry;
  ASSERT_TRUE(x.ClientOrigin(window, left, top));
  // The places of the grown window: the file panel is 94 pixels wider, the right column 378
  // pixels to the right and 236 down.
  constexpr int GrownCellsX = CellsX + 94;
  constexpr int Across = 378, Down = 236;
  const auto cell_point = [&](int col, int row) {
    return std::pair{GrownCellsX + col * 16 + 8, CellsY + row * 32 + 16};
  };
  const auto navy_pixels = [&](int col, int row) {
    const auto pixels = x.Grab(left + GrownCellsX + col * 16, top + CellsY + row * 32, 16, 32);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), NavyPixel));
  };
  // Cell (60, 30) lay beyond the first size's canvas.
  WaitFor([&] { return Pixel(GrownCellsX + 60 * 8, CellsY + 30 * 16) == WhitePixel; });
  ClickAt(GrownCellsX + 60 * 8 + 4, CellsY + 30 * 16 + 8);
  Xdotool("key --delay 50 ctrl+equal ctrl+Home");
  // At twice the size the intro's red "B" on navy fills the 16 x 32 pixels where the first size
  // showed the blank cells right of and below it.
  WaitFor([&] { return navy_pixels(1, 0) > 256; });
  ASSERT_GT(navy_pixels(1, 0), 256);

  ClickAt(517 + Across + 24, 146 + Down + 2 * 20 + 10, 3);  // a navy background
  const auto [from_x, from_y] = cell_point(30, 15);
  MoveTo(from_x, from_y);
  Xdotool("mousedown 1");
  for (int col = 31; col <= 33; ++col) {
    const auto [to_x, to_y] = cell_point(col, 15);
    MoveTo(to_x, to_y);
    WaitFor([&] { return navy_pixels(col, 15) > 400; });  // the cursor marks it too
  }
  Xdotool("mouseup 1");
  for (int col = 30; col <= 33; ++col) EXPECT_GT(navy_pixels(col, 15), 400) << col;
  EXPECT_EQ(navy_pixels(29, 15), 0);
  EXPECT_EQ(navy_pixels(34, 15), 0);
  EXPECT_EQ(navy_pixels(31, 14), 0);
  EXPECT_EQ(navy_pixels(31, 16), 0);

  ClickAt(8 + 56, 432 + Down + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 grown.txt");
  ClickAt(8 + 56, 400 + Down + 14);  // Save As
  WaitFor([&] { return fs::exists(folder / "grown.txt"); });
  TArtPicture saved;
  ReadArtFile(folder / "grown.txt", saved);
  EXPECT_EQ(saved[0][0], (TArtCell{9, 4, 'A'}));
  for (int col = 0; col < 40; ++col) {
    for (int row = 1; row < 20; ++row) {
      const bool painted = row == 15 && col >= 30 && col <= 33;
      EXPECT_EQ(saved[col][row].Back, painted ? 4 : BlankCell.Back) << col << " " << row;
    }
  }

  ClickAt(516 + Across + 48, 424 + Down + 14);  // Exit
  EXPECT_EQ(Finish(), 0);
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(settings.find("WindowSize=1000x700\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Zoom=2\r\n"), std::string::npos) << settings;

  Start();
  const std::string reopened = Xdotool("getwindowgeometry " + std::to_string(window));
  EXPECT_NE(reopened.find("Geometry: 1000x700"), std::string::npos) << reopened;
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);
}

}  // namespace
}  // namespace vantile::e2e
