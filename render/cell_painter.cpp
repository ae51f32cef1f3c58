// Cell drawing: the ready cell from the cache, then the grid lines in the canvas colour and the
// focus mark.
#include "render/cell_painter.h"

#include <algorithm>

namespace vantile {
namespace {

void FillBlock(PixelImage& image, int x, int y, int scale, Rgb32 colour) {
  for (int dy = 0; dy < scale; ++dy) {
    std::fill_n(&image.At(x, y + dy), scale, colour);
  }
}

// A Bytes cell's byte and a Utf8 cell's code point of the same value are different glyphs.
uint64_t CellKey(const TArtCell& cell, TextEncoding encoding) {
  return uint64_t{cell.Ch} << 9 | uint64_t{encoding == TextEncoding::Utf8} << 8 |
         (cell.Fore % 16u) << 4 | cell.Back % 16u;
}

}  // namespace

const Rgb32* CellCache::Ready(const TArtCell& cell, TextEncoding encoding, int scale) {
  const uint64_t key = CellKey(cell, encoding);
  if (scale == scale_) {
    if (key == last_key_) return &pixels_[last_at_];
    if (const auto found = index_.find(key); found != index_.end()) {
      last_key_ = key;
      last_at_ = found->second;
      return &pixels_[last_at_];
    }
  }
  if (scale != scale_ || index_.size() >= max_cells_) {
    index_.clear();
    pixels_.clear();
    scale_ = scale;
  }

  const Rgb32 fore = ToRgb32(ArtPalette[cell.Fore % 16]);
  const Rgb32 back = ToRgb32(ArtPalette[cell.Back % 16]);
  const GlyphRows glyph = font_.CellGlyph(encoding, cell.Ch);
  const size_t at = pixels_.size();
  pixels_.resize(at + size_t(GlyphWidth) * GlyphHeight * scale * scale);
  Rgb32* out = &pixels_[at];
  for (int row = 0; row < GlyphHeight; ++row) {
    const Rgb32* line = out;
    for (int col = 0; col < GlyphWidth; ++col) {
      out = std::fill_n(out, scale, (glyph[row] & (0x80 >> col)) ? fore : back);
    }
    for (int dy = 1; dy < scale; ++dy) out = std::copy_n(line, GlyphWidth * scale, out);
  }
  index_.emplace(key, at);
  last_key_ = key;
  last_at_ = at;
  return &pixels_[at];
}

void PaintCell(PixelImage& image, int x, int y, int scale, const TArtCell& cell,
               TextEncoding encoding, CellCache& cache, const CanvasColors& colors, CellLook look) {
  const int width = GlyphWidth * scale;
  const int height = GlyphHeight * scale;
  const Rgb32* ready = cache.Ready(cell, encoding, scale);
  for (int dy = 0; dy < height; ++dy, ready += width)
    std::copy_n(ready, width, &image.At(x, y + dy));

  if (look.Grid) {
    // The last pixel column and row stay in the canvas's colour.
    const Rgb32 canvas = look.Cursor ? colors.Highlight : colors.Window;
    for (int dy = 0; dy < height - scale; ++dy) {
      std::fill_n(&image.At(x + width - scale, y + dy), scale, canvas);
    }
    for (int dy = height - scale; dy < height; ++dy)
      std::fill_n(&image.At(x, y + dy), width, canvas);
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
  CellCache cache(font);
  for (int col = 0; col < ArtCols; ++col) {
    for (int row = 0; row < ArtRows; ++row) {
      PaintCell(image, col * GlyphWidth * scale, row * GlyphHeight * scale, scale,
                picture[col][row], picture.Encoding, cache, colors, CellLook{.Grid = grid});
    }
  }
  return image;
}

}  // namespace vantile
