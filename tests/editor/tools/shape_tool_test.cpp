// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/tools/shape_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/tools/ellipse_tool.h"
#include "editor/tools/line_tool.h"
#include "editor/tools/rectangle_tool.h"
#include "tests/fakes/fake_tool_host.h"

namespace vantile {
namespace {

constexpr ShiftState None{};
constexpr ShiftState ShiftHeld{.Shift = true};

// '#' where the cell shows the picked colours, '.' where it shows the blank cell.
std::vector<std::string> Shown(const FakeToolHost& host, const Tool& tool) {
  std::vector<std::string> rows;
  for (int row = 0; row < host.Art.Rows(); ++row) {
    std::string text;
    for (int col = 0; col < host.Art.Cols(); ++col) {
      const auto overlay = tool.Overlay(host, {col, row});
      const TArtCell cell = overlay ? overlay->Cell : host.Art[col][row];
      text += cell == BlankCell ? '.' : (cell == TArtCell{9, 5, ' '} ? '#' : '?');
    }
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> Picture(const FakeToolHost& host) {
  std::vector<std::string> rows;
  for (int row = 0; row < host.Art.Rows(); ++row) {
    std::string text;
    for (int col = 0; col < host.Art.Cols(); ++col) {
      const TArtCell cell = host.Art[col][row];
      text += cell == BlankCell ? '.' : (cell == TArtCell{9, 5, ' '} ? '#' : '?');
    }
    rows.push_back(text);
  }
  return rows;
}

// While the button is down the shape shows over the picture, which stays as it was; each move
// tells the host of exactly the cells whose overlay came, went or changed. The release paints
// the shape where the pointer was let go.
TEST(ShapeToolTest, TheDragShowsAPreviewAndTheReleasePaintsIt) {
  FakeToolHost host(TArtPicture(8, 5, BlankCell));
  RectangleTool rectangle(ShapeFill::Outline);
  rectangle.Pressed(host, PointerCell{{1, 1}}, MouseButton::Left, None);
  EXPECT_EQ(Shown(host, rectangle),
            (std::vector<std::string>{"........", ".#......", "........", "........", "........"}));
  EXPECT_EQ(host.OverlayCells, (std::vector<CellPos>{{1, 1}}));
  host.OverlayCells.clear();
  rectangle.Moved(host, PointerCell{{3, 3}}, None);
  EXPECT_EQ(Shown(host, rectangle),
            (std::vector<std::string>{"........", ".###....", ".#.#....", ".###....", "........"}));
  EXPECT_EQ(host.OverlayCells.size(), 7u);  // eight cells shown, one of them already
  host.OverlayCells.clear();
  // Back to a smaller one: the cells it leaves are told too.
  rectangle.Moved(host, PointerCell{{2, 1}}, None);
  EXPECT_EQ(Shown(host, rectangle),
            (std::vector<std::string>{"........", ".##.....", "........", "........", "........"}));
  EXPECT_EQ(host.OverlayCells.size(), 6u);
  // Off the picture the shape stays where the pointer left it.
  rectangle.Moved(host, std::nullopt, None);
  EXPECT_EQ(Shown(host, rectangle)[1], ".##.....");
  EXPECT_TRUE(host.Written.empty());
  EXPECT_EQ(Picture(host)[1], "........");

  rectangle.Released(host, PointerCell{{4, 2}}, MouseButton::Left, None);
  const std::vector<std::string> painted{"........", ".####...", ".####...", "........",
                                         "........"};
  EXPECT_EQ(Picture(host), painted);
  EXPECT_EQ(host.Written.size(), 8u);
  // Nothing left over the picture once it is painted.
  EXPECT_EQ(Shown(host, rectangle), painted);
  EXPECT_FALSE(rectangle.Cancel(host));
}

// Escape (Cancel) takes the preview away and paints nothing; the release after it adds nothing.
TEST(ShapeToolTest, CancelTakesThePreviewAway) {
  FakeToolHost host(TArtPicture(8, 5, BlankCell));
  EllipseTool ellipse(ShapeFill::Filled);
  ellipse.Pressed(host, PointerCell{{0, 0}}, MouseButton::Left, None);
  ellipse.Moved(host, PointerCell{{6, 4}}, None);
  host.OverlayCells.clear();
  EXPECT_TRUE(ellipse.Cancel(host));
  EXPECT_EQ(host.OverlayCells.size(), 23u);  // each cell of the filled 7 x 5 ellipse
  for (const auto& row : Shown(host, ellipse)) EXPECT_EQ(row, "........");
  ellipse.Released(host, PointerCell{{6, 4}}, MouseButton::Left, None);
  EXPECT_TRUE(host.Written.empty());
  EXPECT_FALSE(ellipse.Cancel(host));
}

// Shift is read at every move and at the release: the shape ends as the release's Shift says.
TEST(ShapeToolTest, ShiftConstrainsTheShapeAsTheKeyIsHeld) {
  FakeToolHost host(TArtPicture(8, 8, BlankCell));
  LineTool line;
  line.Pressed(host, PointerCell{{0, 0}}, MouseButton::Left, None);
  line.Moved(host, PointerCell{{6, 1}}, ShiftHeld);
  EXPECT_EQ(Shown(host, line)[0], "#######.");
  line.Moved(host, PointerCell{{6, 1}}, None);
  EXPECT_EQ(Shown(host, line)[0], "###.....");
  line.Released(host, PointerCell{{5, 4}}, MouseButton::Left, ShiftHeld);
  const std::vector<std::string> diagonal{"#.......", ".#......", "..#.....", "...#....",
                                          "....#...", ".....#..", "........", "........"};
  EXPECT_EQ(Picture(host), diagonal);

  // A square in half-block pixels: as many pixel rows as columns, half as many cell rows.
  FakeToolHost pixels(TArtPicture(6, 4, BlankCell));
  pixels.Chosen.HalfBlock = true;
  RectangleTool square(ShapeFill::Filled);
  square.Pressed(pixels, PointerCell{{0, 0}}, MouseButton::Left, None);
  square.Released(pixels, PointerCell{{1, 0}}, MouseButton::Left, ShiftHeld);
  for (int col = 0; col < 6; ++col) {
    for (int row = 0; row < 4; ++row) {
      const TArtCell expected = col <= 1 && row == 0 ? TArtCell{9, 15, U'\u2588'} : BlankCell;
      EXPECT_EQ(pixels.Art[col][row], expected) << col << "," << row;
    }
  }
}

// Each shape paints what the brush's toggles say, mirrored as the options say, characters
// facing the other way in the image; the right button in half-block mode paints the background.
TEST(ShapeToolTest, ShapesPaintWithTheBrushesInkAndMirrors) {
  FakeToolHost host(TArtPicture(9, 3, BlankCell));
  host.Chosen = {
      .PaintFore = false, .PaintBack = false, .PaintCharacter = true, .MirrorColumns = true};
  host.Character = U'/';
  LineTool line;
  line.Pressed(host, PointerCell{{0, 2}}, MouseButton::Left, None);
  line.Released(host, PointerCell{{2, 0}}, MouseButton::Left, None);
  std::string rows[3];
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 9; ++col) rows[row] += static_cast<char>(host.Art[col][row].Ch);
  }
  EXPECT_EQ(rows[0], "  /   \\  ");
  EXPECT_EQ(rows[1], " /     \\ ");
  EXPECT_EQ(rows[2], "/       \\");
  EXPECT_EQ(host.Art[0][2].Fore, BlankCell.Fore);

  FakeToolHost pixels(TArtPicture(4, 2, BlankCell));
  pixels.Chosen.HalfBlock = true;
  pixels.Chosen.MirrorRows = true;
  pixels.Picked = {9, 4};
  RectangleTool rectangle(ShapeFill::Outline);
  rectangle.Pressed(pixels, PointerCell{{0, 0}}, MouseButton::Right, None);
  rectangle.Released(pixels, PointerCell{{3, 0}}, MouseButton::Right, None);
  for (int col = 0; col < 4; ++col) {
    EXPECT_EQ(pixels.Art[col][0], (TArtCell{4, 15, U'\u2580'})) << col;
    EXPECT_EQ(pixels.Art[col][1], (TArtCell{4, 15, U'\u2584'})) << col;
  }
}

}  // namespace
}  // namespace vantile
