// SPDX-License-Identifier: GPL-3.0-or-later
// Draws cells as the canvas shows them into a plain pixel image, for the canvas widget and for
// vantile-art's PNG pictures alike.
#pragma once

#include <cstdint>
#include <vector>

#include "model/art_buffer.h"
#include "model/palette.h"
#include "render/glyph_font.h"

namespace vantile {

// 0xFFRRGGBB, the layout of a 32-bit RGB image.
using Rgb32 = uint32_t;

constexpr Rgb32 ToRgb32(TColorRef c) {
  return 0xFF000000u | (uint32_t{RedOf(c)} << 16) | (uint32_t{GreenOf(c)} << 8) | BlueOf(c);
}

struct PixelImage {
  PixelImage(int width, int height)
      : Width(width), Height(height), Pixels(size_t(width) * height) {}
  Rgb32& At(int x, int y) { return Pixels[size_t(y) * Width + x]; }
  Rgb32 At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }

  int Width;
  int Height;
  std::vector<Rgb32> Pixels;
};

// The system colours that show through around the cells.
struct CanvasColors {
  Rgb32 Window = 0xFFFFFFFF;
  Rgb32 Highlight = 0xFF000080;
};

struct CellLook {
  bool Grid = false;       // leave the right and bottom pixel lines to the canvas's own colour
  bool Cursor = false;     // the cursor's cell: the highlight colour shows through
  bool FocusRect = false;  // the cursor's cell while the canvas is the active control
};

// Cells drawn in the colours of one palette at one scale, made the first time they are asked
// for: painting then copies rows instead of testing every pixel. One cache serves one font; it
// keeps cells by their indexes, so another palette starts it afresh.
class CellCache {
 public:
  // A whole picture's cells fit, so that a full repaint never starts over halfway.
  static constexpr size_t DefaultMaxCells = 4096;

  CellCache(const GlyphFont& font, const ColorPalette& palette, size_t max_cells = DefaultMaxCells);

  // The cell's GlyphHeight * scale rows of GlyphWidth * scale pixels. Valid until the next call.
  const Rgb32* Ready(const TArtCell& cell, TextEncoding encoding, int scale);

  // The cells drawn from now on take these colours; a palette equal to the one in use keeps the
  // cells made so far.
  void SetPalette(const ColorPalette& palette);
  const ColorPalette& Palette() const { return palette_; }

  size_t Size() const { return count_; }
  const GlyphFont& Font() const { return font_; }

 private:
  static constexpr uint64_t NoKey = ~uint64_t{0};  // no cell's key
  struct Slot {
    uint64_t Key = NoKey;
    size_t At = 0;  // where the cell's pixels start
  };
  // The slot that holds key, or the free one where it goes.
  Slot& SlotOf(uint64_t key);
  void Clear();

  const GlyphFont& font_;
  ColorPalette palette_;
  size_t max_cells_;
  int scale_ = 1;
  // Open addressing with linear probing, at most half full: one lookup per painted cell, so it
  // must be cheap.
  std::vector<Slot> slots_;
  size_t count_ = 0;
  std::vector<Rgb32> pixels_;
  // The latest cell, which the next one often repeats.
  uint64_t last_key_ = NoKey;
  size_t last_at_ = 0;
};

// Draws one 8 x 16 cell of a picture in that encoding with its top-left corner at (x, y) of the
// image, every pixel as a scale x scale square.
void PaintCell(PixelImage& image, int x, int y, int scale, const TArtCell& cell,
               TextEncoding encoding, CellCache& cache, const CanvasColors& colors, CellLook look);

// The dotted focus mark along the edge of the 8 x 16 cell at (x, y): every other pixel inverted.
void DrawFocusMark(PixelImage& image, int x, int y, int scale);

// Whether every cell keeps a line of the canvas's colour on its right and bottom edges.
enum class GridLines : uint8_t { Hidden, Shown };

// Cell rows first_row to first_row + row_count - 1 of the picture, without a cursor, into the top
// of an image at least as wide as the picture and as tall as those rows: one band of a picture
// too large to draw at once. The cells take the cache's palette; the cache may carry over from
// band to band.
void PaintRows(PixelImage& image, const TArtPicture& picture, int first_row, int row_count,
               CellCache& cache, const CanvasColors& colors, GridLines grid, int scale);

// The whole picture in the palette's colours, without a cursor: Cols() * 8 x Rows() * 16 pixels
// at scale 1.
PixelImage PaintPicture(const TArtPicture& picture, const GlyphFont& font,
                        const ColorPalette& palette, const CanvasColors& colors, bool grid,
                        int scale);

}  // namespace vantile
