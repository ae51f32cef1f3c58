#include "render/cell_painter.h"

#include <gtest/gtest.h>

namespace vantile {
namespace {

constexpr Rgb32 WindowColour = 0xFFFFFFFF;
constexpr Rgb32 HighlightColour = 0xFF0000AA;
constexpr CanvasColors Colors{.Window = WindowColour, .Highlight = HighlightColour};
constexpr Rgb32 Red = ToRgb32(ArtPalette[9]);
constexpr Rgb32 Navy = ToRgb32(ArtPalette[4]);

// A font whose 'A' is a full top row and a full left column.
GlyphFont TestFont() {
  GlyphFont font;
  font.Glyphs['A'][0] = 0xFF;
  for (int row = 1; row < GlyphHeight; ++row) font.Glyphs['A'][row] = 0x80;
  return font;
}

// What one 8 x 16 cell shows at scale 1, pixel by pixel as (column, row).
PixelImage Paint(CellLook look, int scale = 1) {
  PixelImage image(GlyphWidth * scale, GlyphHeight * scale);
  PaintCell(image, 0, 0, scale, TArtCell{9, 4, 'A'}, TestFont(), Colors, look);
  return image;
}

TEST(CellPainter, GlyphInTheForegroundOnTheBackground) {
  const PixelImage image = Paint({});
  EXPECT_EQ(image.At(0, 0), Red);
  EXPECT_EQ(image.At(7, 0), Red);
  EXPECT_EQ(image.At(0, 15), Red);
  EXPECT_EQ(image.At(1, 1), Navy);
  EXPECT_EQ(image.At(7, 15), Navy);  // without the grid the cell is filled to its edges
}

TEST(CellPainter, GridLeavesTheLastColumnAndRowToTheCanvasColour) {
  const struct {
    const char* Name;
    CellLook Look;
    Rgb32 Line;
  } cases[] = {
      {"grid", {.Grid = true}, WindowColour},
      {"grid at the cursor", {.Grid = true, .Cursor = true}, HighlightColour},
  };
  for (const auto& c : cases) {
    const PixelImage image = Paint(c.Look);
    for (int row = 0; row < GlyphHeight; ++row) EXPECT_EQ(image.At(7, row), c.Line) << c.Name;
    for (int col = 0; col < GlyphWidth; ++col) EXPECT_EQ(image.At(col, 15), c.Line) << c.Name;
    EXPECT_EQ(image.At(6, 0), Red) << c.Name;  // the glyph is clipped to 7 x 15
    EXPECT_EQ(image.At(0, 14), Red) << c.Name;
    EXPECT_EQ(image.At(6, 14), Navy) << c.Name;
  }
}

TEST(CellPainter, CursorWithoutGridShowsOnlyAsTheFocusRectangle) {
  EXPECT_EQ(Paint({.Cursor = true}).Pixels, Paint({}).Pixels);
  const PixelImage focused = Paint({.Cursor = true, .FocusRect = true});
  EXPECT_EQ(focused.At(0, 0), Red ^ 0x00FFFFFF);  // every other edge pixel is inverted
  EXPECT_EQ(focused.At(1, 0), Red);
  EXPECT_EQ(focused.At(2, 0), Red ^ 0x00FFFFFF);
  EXPECT_EQ(focused.At(7, 1), Navy ^ 0x00FFFFFF);
  EXPECT_EQ(focused.At(3, 3), Navy);  // the inside stays
}

TEST(CellPainter, ScalesByWholePixels) {
  const PixelImage small = Paint({.Grid = true});
  const PixelImage big = Paint({.Grid = true}, 3);
  for (int y = 0; y < big.Height; ++y) {
    for (int x = 0; x < big.Width; ++x) ASSERT_EQ(big.At(x, y), small.At(x / 3, y / 3));
  }
}

TEST(CellPainter, WholePicture) {
  TArtPicture picture{};
  for (auto& column : picture) column.fill(BlankCell);
  picture[79][49] = TArtCell{9, 4, 'A'};
  const PixelImage image = PaintPicture(picture, TestFont(), Colors, false, 1);
  EXPECT_EQ(image.Width, 640);
  EXPECT_EQ(image.Height, 800);
  EXPECT_EQ(image.At(0, 0), ToRgb32(ArtPalette[15]));
  EXPECT_EQ(image.At(632, 784), Red);
  EXPECT_EQ(image.At(639, 799), Navy);
}

}  // namespace
}  // namespace vantile
