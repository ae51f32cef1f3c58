// SPDX-License-Identifier: GPL-3.0-or-later
// The Characters window of the real vantile program under Xvfb: a character found by its field
// and clicked on its page, painted with the brush; F1 of the first set and of another typed at
// the cursor; and the file Save As writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "artfile/art_reader.h"
#include "editor/tools/tool_table.h"
#include "tests/e2e/editor_end_to_end.h"

namespace vantile::e2e {
namespace {

namespace fs = std::filesystem;

// The Characters window's page: cells of 16 x 32 pixels and a line between them, 16 a row.
constexpr int PageCellWidth = 17;
constexpr int PageCellHeight = 33;

struct QPointLike {
  int X;
  int Y;
};

class CharactersEndToEnd : public EditorEndToEnd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EditorEndToEnd::SetUp());
    WriteSettings();
  }

  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(FindToolsWindow());
  }
  // The middle of the navy pixels in the Characters window: the current character's cell.
  std::optional<std::pair<int, int>> CurrentCellMiddle() const {
    constexpr int Width = 320;
    constexpr int Height = 520;
    const auto pixels = x.Grab(characters_left, characters_top, Width, Height);
    int min_x = Width, min_y = Height, max_x = -1, max_y = -1;
    for (int y = 0; y < Height; ++y) {
      for (int x_at = 0; x_at < Width; ++x_at) {
        if (pixels[static_cast<size_t>(y * Width + x_at)] != NavyPixel) continue;
        min_x = std::min(min_x, x_at);
        max_x = std::max(max_x, x_at);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
    }
    if (max_x < 0) return std::nullopt;
    return std::pair{characters_left + (min_x + max_x) / 2, characters_top + (min_y + max_y) / 2};
  }
  // The middles of the topmost and the bottommost cells shown white on navy in the Characters
  // window: the current character on its page, and on a key of the set when the set holds it.
  std::optional<std::pair<QPointLike, QPointLike>> CurrentCells() const {
    constexpr int Width = 320;
    const int height = std::min(700, 768 - characters_top);
    const auto pixels = x.Grab(characters_left, characters_top, Width, height);
    int min_y = height, max_y = -1;
    for (int y = 0; y < height; ++y) {
      for (int x_at = 0; x_at < Width; ++x_at) {
        if (pixels[static_cast<size_t>(y * Width + x_at)] != NavyPixel) continue;
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
      }
    }
    if (max_y < 0 || max_y - min_y < 2 * PageCellHeight) return std::nullopt;
    const auto middle = [&](int from_y, int to_y) {
      int left_x = Width, right_x = -1, top_y = height, bottom_y = -1;
      for (int y = from_y; y <= to_y; ++y) {
        for (int x_at = 0; x_at < Width; ++x_at) {
          if (pixels[static_cast<size_t>(y * Width + x_at)] != NavyPixel) continue;
          left_x = std::min(left_x, x_at);
          right_x = std::max(right_x, x_at);
          top_y = std::min(top_y, y);
          bottom_y = std::max(bottom_y, y);
        }
      }
      return QPointLike{characters_left + (left_x + right_x) / 2,
                        characters_top + (top_y + bottom_y) / 2};
    };
    return std::pair{middle(min_y, min_y + PageCellHeight), middle(max_y - PageCellHeight, max_y)};
  }
  int characters_left = 0;
  int characters_top = 0;
};

// Alt+C opens the window; U+263B in its field shows Miscellaneous Symbols with the dark smiley
// current, and a click on the heart three rows below and six columns left makes the heart the
// brush's. A stroke with the brush's character on paints hearts; F1 types the first set's shade,
// and after Ctrl+F3 the double-line corner. Save As keeps each cell.
TEST_F(CharactersEndToEnd, APickedCharacterIsPaintedAndTheFKeysType) {
  Start();
  ClickCell({40, 20});
  Xdotool("key alt+c");
  const uint32_t characters = FindWindow("Characters", 5000);
  ASSERT_NE(characters, 0u) << "no Characters window appeared";
  ASSERT_TRUE(WaitFor([&] { return x.ClientOrigin(characters, characters_left, characters_top); }));
  // Until the window manager has placed it.
  WaitFor([&] {
    return x.ClientOrigin(characters, characters_left, characters_top) && characters_left > left;
  });
  Xdotool("windowfocus --sync " + std::to_string(characters));
  // The space, current at start, on the first page: the smiley shows elsewhere once its page is
  // up, which a slow build draws late.
  std::optional<std::pair<int, int>> space;
  ASSERT_TRUE(WaitUntil(10000, [&] { return (space = CurrentCellMiddle()).has_value(); }))
      << "the first page shows no current character";
  Xdotool("key --delay 30 Tab");  // from the page box to the field
  Xdotool("type --delay 20 U+263B");
  Xdotool("key Return");
  std::optional<std::pair<int, int>> smiley;
  // Shown elsewhere than the space, and in the same place twice, as the page may still scroll.
  ASSERT_TRUE(WaitUntil(10000, [&] {
    const std::optional<std::pair<int, int>> seen = CurrentCellMiddle();
    const bool settled = seen.has_value() && seen != space && seen == smiley;
    smiley = seen;
    if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return settled;
  })) << "no current character shown";
  // ☻ is U+263B, row 3 and column 11 of its block; ♥ U+2665 row 6 and column 5.
  MoveToScreen(smiley->first + (5 - 11) * PageCellWidth, smiley->second + (6 - 3) * PageCellHeight);
  Xdotool("click 1");
  // The heart is current once it shows in navy, three rows further down.
  ASSERT_TRUE(WaitUntil(10000, [&] {
    const auto current = CurrentCellMiddle();
    return current && current->second > smiley->second + 2 * PageCellHeight;
  })) << "the click made no character current";

  ClickOption(ToolOption::PaintCharacter);
  PointAt({2, 3});
  Xdotool("mousedown 1");
  for (int col = 3; col <= 6; ++col) PointAt({col, 3});
  Xdotool("mouseup 1");

  ClickCell({10, 8});
  Xdotool("key F1");
  Xdotool("key ctrl+F3");
  Xdotool("key F1");
  Xdotool("key F10");
  // The window shows what the canvas drew: black ink of the shade in the first cell.
  WaitFor([&] { return CellPixels(13, 8, 0x000000) > 0; });

  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 chars.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  ASSERT_TRUE(WaitFor([&] { return fs::exists(folder / "chars.txt"); }));
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);

  TArtPicture saved;
  ReadArtFile(folder / "chars.txt", saved);
  EXPECT_EQ(saved.Encoding, TextEncoding::Utf8);
  // The smart region from (2, 3), the stroke's first cell, to (13, 8).
  const CellPos corner{2, 3};
  const auto at = [&](int col, int row) { return saved[col - corner.Col][row - corner.Row]; };
  for (int col = 2; col <= 6; ++col) EXPECT_EQ(at(col, 3), (TArtCell{0, 15, U'\u2665'})) << col;
  EXPECT_EQ(at(7, 3).Ch, U' ');
  EXPECT_EQ(at(10, 8), (TArtCell{0, 15, U'\u2591'}));
  EXPECT_EQ(at(11, 8), (TArtCell{0, 15, U'\u2554'}));
  EXPECT_EQ(at(12, 8), (TArtCell{0, 15, U'\u2569'}));
  EXPECT_EQ(at(13, 8).Ch, U' ');

  // The chosen set is kept for the next start.
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(
      settings.find("FKeySet1=\u2591\u2592\u2593\u2588\u2580\u2584\u258C\u2590\u25A0\u00B7\r\n"),
      std::string::npos)
      << settings;
  EXPECT_NE(settings.find("CurrentFKeySet=3\r\n"), std::string::npos) << settings;
}

// A character dragged from the page onto a key of the set shown changes the set: F1 types it, and
// the settings file keeps it.
TEST_F(CharactersEndToEnd, ACharacterDraggedOntoAKeyChangesTheSet) {
  Start();
  ClickCell({40, 20});
  Xdotool("key ctrl+F10");  // ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙
  Xdotool("key alt+c");
  const uint32_t characters = FindWindow("Characters", 5000);
  ASSERT_NE(characters, 0u) << "no Characters window appeared";
  WaitFor([&] {
    return x.ClientOrigin(characters, characters_left, characters_top) && characters_left > left;
  });
  ASSERT_TRUE(x.ClientOrigin(characters, characters_left, characters_top));
  Xdotool("windowfocus --sync " + std::to_string(characters));
  // What is current before, on the first page: the heart shows elsewhere once its page is up,
  // which a slow build draws late.
  std::optional<std::pair<QPointLike, QPointLike>> before;
  ASSERT_TRUE(WaitUntil(10000, [&] { return (before = CurrentCells()).has_value(); }))
      << "the first page shows no current character";
  Xdotool("key --delay 30 Tab");
  Xdotool("type --delay 20 U+2665");
  Xdotool("key Return");
  // The heart shows on its page (row 6, column 5 of Miscellaneous Symbols) and on key F3.
  std::optional<std::pair<QPointLike, QPointLike>> hearts;
  ASSERT_TRUE(WaitUntil(10000, [&] {
    hearts = CurrentCells();
    return hearts.has_value() &&
           (!before || hearts->first.X != before->first.X || hearts->first.Y != before->first.Y);
  })) << "the heart is not shown on the page and on the set";
  const QPointLike diamond{hearts->first.X + PageCellWidth, hearts->first.Y};
  const QPointLike key_f1{hearts->second.X - 2 * PageCellWidth, hearts->second.Y};
  MoveToScreen(diamond.X, diamond.Y);
  Xdotool("mousedown 1");
  for (int step = 1; step <= 8; ++step) {
    MoveToScreen(diamond.X + (key_f1.X - diamond.X) * step / 8,
                 diamond.Y + (key_f1.Y - diamond.Y) * step / 8);
  }
  // A slow build takes the pointer's last moves late.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Xdotool("mouseup 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  ClickCell({4, 4});
  Xdotool("key F1");
  Xdotool("key F3");
  WaitFor([&] { return CellPixels(5, 4, 0x000000) > 0; });
  ClickAt(8 + 56, 432 + 10);  // the name field
  Xdotool("key --delay 30 ctrl+a");
  Xdotool("type --delay 20 drop.txt");
  ClickAt(8 + 56, 400 + 14);  // Save As
  ASSERT_TRUE(WaitFor([&] { return fs::exists(folder / "drop.txt"); }));
  x.CloseWindow(window);
  EXPECT_EQ(Finish(), 0);

  TArtPicture saved;
  ReadArtFile(folder / "drop.txt", saved);
  EXPECT_EQ(saved[0][0].Ch, U'\u2666') << "F1 after the drop";
  EXPECT_EQ(saved[1][0].Ch, U'\u2665');
  const std::string settings = ReadBytes(folder / "VANTILE1.INI");
  EXPECT_NE(
      settings.find("FKeySet10=\u2666\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\r\n"),
      std::string::npos)
      << settings;
  EXPECT_NE(settings.find("CurrentFKeySet=10\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace vantile::e2e
