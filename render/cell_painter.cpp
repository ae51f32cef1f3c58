// Cell drawing: the canvas colour at the cursor, the cell's background, its glyph, the focus mark.
#include "render/cell_painter.h"

#include <algorithm>

namespace vantile {
namespace {

void FillBlock(PixelImage& image, int x, int y, int scale, Rgb32 colour) {
  for (int dy = 0; dy < scale; ++dy) {
    std::fill_n(&image.At(x, y + dy), scale, colour);
  }
}

}  // namespace

void PaintCell(PixelImage& image, int x, int y, int scale, const TArtCell& cell,
               const GlyphFont& font, const CanvasColors& colors, CellLook look) {
  const Rgb32 canvas = look.Cursor ? colors.Highlight : colors.Window;
  const Rgb32 fore = ToRgb32(ArtPalette[cell.Fore % 16]);
  const Rgb32 back = ToRgb32(ArtPalette[cell.Back % 16]);
  // With the grid on, the last pixel column and row stay in the canvas's colour.
  const int drawn_width = look.Grid ? GlyphWidth - 1 : GlyphWidth;
  const int drawn_height = look.Grid ? GlyphHeight - 1 : GlyphHeight;
  const GlyphRows& glyph = font.Glyphs[cell.Ch];

  for (int row = 0; row < GlyphHeight; ++row) {
    Rgb32 line[GlyphWidth];
    for (int col = 0; col < GlyphWidth; ++col) {
      if (col >= drawn_width || row >= drawn_height)
        line[col] = canvas;
      else
        line[col] = (glyph[row] & (0x80 >> col)) ? fore : back;
    }
    if (scale == 1) {  // the usual screen: one store per pixel
      std::copy(line, line + GlyphWidth, &image.At(x, y + row));
      continue;
    }
    for (int dy = 0; dy < scale; ++dy) {
      Rgb32* out = &image.At(x, y + row * scale + dy);
      for (int col = 0; col < GlyphWidth; ++col) out = std::fill_n(out, scale, line[col]);
    }
  }

  if (look.FocusRect) DrawFocusMark(image, x, y, scale);
}

void DrawFocusMark(PixelImage& image, int x, int y, int scale) {
  for (int col = 0; col < GlyphWidth; ++col) {
    for (int row = 0; row < GlyphHeight; ++row) {
      const bool edge = col == 0 || row == 0 || col == GlyphWidth - 1 || row == GlyphHeight - 1;
      if (!edge || (col + row) % 2 != 0) continue;
      const int px = x + col * scale;
      const int py = y + row * scale;
      FillBlock(image, px, py, scale, image.At(px, py) ^ 0x00FFFFFF);
    }
  }
}

PixelImage PaintPicture(const TArtPicture& picture, const GlyphFont& font,
                        const CanvasColors& colors, bool grid, int scale) {
  PixelImage image(ArtCols * GlyphWidth * scale, ArtRows * GlyphHeight * scale);
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      PaintCell(image, col * GlyphWidth * scale, row * GlyphHeight * scale, scale,
                picture[col][row], font, colors, CellLook{.Grid = grid});
    }
  }
  return image;
}

}  // namespace vantile
